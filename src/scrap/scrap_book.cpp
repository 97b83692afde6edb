/*
 * Exports scraps as a book, either one printable HTML page or an EPUB archive. book_chapters pairs
 * each scrap with the title and text kept for it. printable_book and write_epub then build their
 * pages from one shared chapter_body. That body passes every piece of text through text_of, and
 * every address through link_of before it can become a link. ScrapBookExport::run does the whole
 * export for the reader. It picks the format from the target's extension, writes the file and
 * reports the outcome in a message.
 */
#include "scrap/scrap_book.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "common/dialogs.h"
#include "common/file_write.h"
#include "common/html_escape.h"
#include "common/utc_time.h"
#include "common/utf8.h"
#include "common/zip_archive.h"
#include "scrap/scrap_keep.h"

namespace presslane {

namespace {

// The text as XML character data may hold it: broken UTF-8 as U+FFFD, the control characters
// XML forbids left out, then escaped. A kept text is the program's own, but the file may have
// been damaged since; one bad byte must not make the whole book unreadable.
std::string text_of(std::string_view raw) {
    // utf8::front decodes one code point from the front and sets length to its byte count. A bad
    // sequence gives no value and is skipped by failed_length bytes instead.
    std::string clean;
    clean.reserve(raw.size());
    while (!raw.empty()) {
        std::size_t length = 0;
        const std::optional<char32_t> c = utf8::front(raw, length);
        if (!c) {
            utf8::append(clean, U'\uFFFD');
            raw.remove_prefix(utf8::failed_length(raw));
            continue;
        }
        raw.remove_prefix(length);
        // Tab, LF and CR are kept. Other C0 controls, 0x7F to 0x9F, U+FFFE and U+FFFF are dropped,
        // so "A\x01B" becomes "AB".
        const bool forbidden = (*c < 0x20 && *c != '\t' && *c != '\n' && *c != '\r') ||
                               (*c >= 0x7F && *c <= 0x9F) || *c == 0xFFFE || *c == 0xFFFF;
        if (!forbidden) utf8::append(clean, *c);
    }
    // Escaping comes after cleaning, so the entities it writes are not themselves filtered.
    return html_escape(clean);
}

bool starts_with_scheme(std::string_view address, std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = address[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

// An http or https address as a link may hold it: every byte a URI does not allow written as
// "%XX", then escaped for the attribute. Empty for any other address, which is then shown as
// text only: a book must not hold a script's address.
std::string link_of(const std::string& address) {
    // Any other scheme, or a relative or empty address, gives no link.
    if (!starts_with_scheme(address, "http://") && !starts_with_scheme(address, "https://")) {
        return {};
    }
    static constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
    std::string uri;
    for (const unsigned char c : address) {
        // '%' is allowed, so an address already holding "%20" keeps it unchanged instead of
        // becoming "%2520".
        if (kAllowed.find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            // Every other byte is written as "%" and two upper-case hex digits: a space becomes
            // "%20" and a UTF-8 byte 0xEA becomes "%EA". hex holds those three characters and the
            // terminating NUL.
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    // '&' and '\'' pass the URI filter, so escaping is still needed for the attribute.
    return html_escape(uri);
}

std::string title_of(const ScrapRow& scrap) {
    // An empty title, or one of spaces and tabs only, is replaced by the placeholder title.
    return scrap.title.find_first_not_of(" \t") == std::string::npos ? "(제목 없음)" : scrap.title;
}

// A scrap's title, date, address and text as the body of a page; heading is "h1" or "h2".
std::string chapter_body(const BookChapter& chapter, const std::string& heading) {
    const ScrapRow& scrap = chapter.scrap;
    // The heading level is the caller's: h1 for an EPUB page, h2 inside the printable page.
    std::string body = "<" + heading + ">" + text_of(title_of(scrap)) + "</" + heading + ">\n";
    body +=
        "<p class=\"scrap-info\"><span class=\"scrap-date\">" + text_of(scrap.date) + "</span> ";
    const std::string link = link_of(scrap.address);
    if (link.empty()) {
        body += "<span class=\"scrap-address\">" + text_of(scrap.address) + "</span>";
    } else {
        body +=
            "<a class=\"scrap-address\" href=\"" + link + "\">" + text_of(scrap.address) + "</a>";
    }
    body += "</p>\n";
    // The article's own title is shown only when it is present and differs from the scrap's title.
    if (!chapter.article_title.empty() && chapter.article_title != scrap.title) {
        body += "<p class=\"article-title\">" + text_of(chapter.article_title) + "</p>\n";
    }
    std::string_view text = chapter.text;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line has no '\n', so end is npos; substr then takes the rest and text becomes
        // empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t first = line.find_first_not_of(" \t\r\f\v");
        // Lines of whitespace only are dropped, so blank lines never become empty paragraphs.
        if (first == std::string_view::npos) continue;
        // Trims both ends: "  one\r" becomes "one". With "  one\r\n\n two" the result is two
        // paragraphs, "one" and "two".
        line = line.substr(first, line.find_last_not_of(" \t\r\f\v") - first + 1);
        body += "<p>" + text_of(line) + "</p>\n";
    }
    return body;
}

constexpr const char* kBookStyle =
    "body { font-family: sans-serif; line-height: 1.7; margin: 0 5%; }\n"
    "h1, h2 { font-size: 1.4em; line-height: 1.4; margin: 1em 0 0.3em; }\n"
    ".scrap-info { color: #555; font-size: 0.85em; margin: 0 0 1.2em; word-break: break-all; }\n"
    ".scrap-date { margin-right: 0.8em; }\n"
    ".article-title { font-weight: bold; }\n";

// The epub namespace is declared only for the table of contents, the one page that uses epub:type.
std::string xhtml_page(const std::string& title, const std::string& body, bool toc) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\"" +
           std::string(toc ? " xmlns:epub=\"http://www.idpf.org/2007/ops\"" : "") +
           " lang=\"ko\" xml:lang=\"ko\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
           text_of(title) +
           "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"book.css\"/>\n"
           "</head>\n<body>\n" +
           body + "</body>\n</html>\n";
}

std::string chapter_file(std::size_t number) {
    char name[48];
    // The number is padded to at least four digits: 1 gives "scrap-0001.xhtml", and 12345 gives
    // "scrap-12345.xhtml" with no padding.
    std::snprintf(name, sizeof name, "scrap-%04zu.xhtml", number);
    return name;
}

// A name of the form of a random UUID, from the book's contents and time: the same export gives
// the same identifier, another gives another.
std::string book_identifier(const std::vector<BookChapter>& chapters, const BookInfo& info) {
    // Two 64-bit running hashes. b starts from the chapter count, so the same text split into a
    // different number of scraps gives another result.
    std::uint64_t a = 14695981039346656037ull;
    std::uint64_t b = 1099511628211ull ^ chapters.size();
    auto mix = [&](std::string_view bytes) {
        for (const unsigned char c : bytes) {
            a = (a ^ c) * 1099511628211ull;
            b = (b ^ c) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
        }
    };
    // The modified time is mixed in, so the same scraps exported at another time get another
    // identifier. Kept article text is not mixed in.
    mix(info.title);
    mix(info.modified);
    for (const BookChapter& chapter : chapters) {
        mix(chapter.scrap.date);
        mix(chapter.scrap.title);
        mix(chapter.scrap.address);
    }
    char uuid[64];
    // Formatted as 8-4-4-4-12 hex digits, with the third group starting with '4'. The fourth group
    // has its top two bits set to binary 10 by 0x8000 over a 14-bit field.
    std::snprintf(uuid, sizeof uuid, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return std::string("urn:uuid:") + uuid;
}

}  // namespace

// One chapter per scrap, in list order. The title and text start empty and are filled by
// keep.read_text.
std::vector<BookChapter> book_chapters(const std::vector<ScrapRow>& scraps, const ScrapKeep& keep) {
    std::vector<BookChapter> chapters;
    chapters.reserve(scraps.size());
    for (const ScrapRow& scrap : scraps) {
        BookChapter chapter{scrap, {}, {}};
        keep.read_text(scrap, chapter.article_title, chapter.text);
        chapters.push_back(std::move(chapter));
    }
    return chapters;
}

// One page holds a header with the scrap count and a numbered contents list. Its "#scrap-N" links,
// counted from 1, point at one section per scrap. When printed, each section starts on a new page.
std::string printable_book(const std::vector<BookChapter>& chapters, const BookInfo& info) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        text_of(info.title) + "</title>\n<style>\n" + kBookStyle +
        "nav li { margin: 0.2em 0; }\n"
        "@media print { section.scrap { break-before: page; } a { color: inherit; } }\n"
        "</style>\n</head>\n<body>\n<header>\n<h1>" +
        text_of(info.title) + "</h1>\n<p class=\"scrap-info\">스크랩 " +
        std::to_string(chapters.size()) + "개</p>\n</header>\n<nav>\n<ol>\n";
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        page += "<li><a href=\"#scrap-" + std::to_string(i + 1) + "\">" +
                text_of(title_of(chapters[i].scrap)) + "</a></li>\n";
    }
    page += "</ol>\n</nav>\n";
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        page += "<section class=\"scrap\" id=\"scrap-" + std::to_string(i + 1) + "\">\n" +
                chapter_body(chapters[i], "h2") + "</section>\n";
    }
    return page + "</body>\n</html>\n";
}

bool write_epub(const std::filesystem::path& target, const std::vector<BookChapter>& chapters,
                const BookInfo& info) {
    // An empty book returns before the ZipWriter is built; run never gets this far with no scraps.
    if (chapters.empty()) return false;
    ZipWriter book(target);
    // The format is recognised by its first entry: "mimetype", stored, not compressed.
    bool ok = book.add("mimetype", "application/epub+zip", false);
    // The container points readers at EPUB/package.opf, the package document written last below.
    ok = ok && book.add("META-INF/container.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<container version=\"1.0\" "
                        "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
                        "<rootfiles>\n<rootfile full-path=\"EPUB/package.opf\" "
                        "media-type=\"application/oebps-package+xml\"/>\n</rootfiles>\n"
                        "</container>\n");
    std::string items;
    std::string spine;
    std::string contents;
    // The loop stops at the first chapter that cannot be added. Each chapter adds its manifest
    // item, its spine entry and its contents link under the same 1-based number.
    for (std::size_t i = 0; i < chapters.size() && ok; ++i) {
        const std::string file = chapter_file(i + 1);
        const std::string id = "scrap-" + std::to_string(i + 1);
        const std::string title = title_of(chapters[i].scrap);
        items += "<item id=\"" + id + "\" href=\"" + file +
                 "\" media-type=\"application/xhtml+xml\"/>\n";
        spine += "<itemref idref=\"" + id + "\"/>\n";
        contents += "<li><a href=\"" + file + "\">" + text_of(title) + "</a></li>\n";
        ok = book.add("EPUB/" + file,
                      xhtml_page(title,
                                 "<section class=\"scrap\">\n" + chapter_body(chapters[i], "h1") +
                                     "</section>\n",
                                 false));
    }
    // The table of contents is listed first in the spine, so a reader opens the book on it.
    ok = ok && book.add("EPUB/nav.xhtml", xhtml_page("차례",
                                                     "<nav epub:type=\"toc\" id=\"toc\">\n<h1>" +
                                                         text_of(info.title) + "</h1>\n<ol>\n" +
                                                         contents + "</ol>\n</nav>\n",
                                                     true));
    ok = ok && book.add("EPUB/book.css", kBookStyle);
    ok = ok && book.add("EPUB/package.opf",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
                        "unique-identifier=\"book-id\" xml:lang=\"ko\">\n"
                        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                        "<dc:identifier id=\"book-id\">" +
                            book_identifier(chapters, info) + "</dc:identifier>\n<dc:title>" +
                            text_of(info.title) +
                            "</dc:title>\n<dc:language>ko</dc:language>\n"
                            "<meta property=\"dcterms:modified\">" +
                            text_of(info.modified) +
                            "</meta>\n</metadata>\n<manifest>\n"
                            "<item id=\"nav\" href=\"nav.xhtml\" "
                            "media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
                            "<item id=\"style\" href=\"book.css\" media-type=\"text/css\"/>\n" +
                            items + "</manifest>\n<spine>\n<itemref idref=\"nav\"/>\n" + spine +
                            "</spine>\n</package>\n");
    // The book counts as written only if every entry was added and the archive closed.
    return ok && book.close();
}

ScrapBookExport::ScrapBookExport(Dialogs& dialogs, const std::filesystem::path& app_folder)
    : dialogs_(dialogs), folder_(app_folder) {}

bool ScrapBookExport::run(const std::vector<ScrapRow>& scraps,
                          const std::filesystem::path& target) {
    // Nothing to export: the reader is told so and no file is touched.
    if (scraps.empty()) {
        dialogs_.message(kNothingText, kTitle);
        return false;
    }
    const std::vector<BookChapter> chapters = book_chapters(scraps, ScrapKeep(folder_));
    const BookInfo info{kBookTitle, utc_time_text(std::time(nullptr))};
    std::string extension = target.extension().string();
    // The extension is compared in lower case, so ".HTML" and ".Htm" also give the printable page.
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // .html and .htm give one HTML page written atomically; any other extension, or none at all,
    // gives an EPUB.
    const bool written = extension == ".html" || extension == ".htm"
                             ? write_file_atomically(target, printable_book(chapters, info))
                             : write_epub(target, chapters, info);
    if (!written) {
        dialogs_.message(kFailedText, kFileErrorTitle);
        return false;
    }
    // The success message gives the number of scraps and the target path, with the path on its own
    // line after a blank line.
    dialogs_.message("스크랩 " + std::to_string(chapters.size()) + "개를 내보냈습니다.\r\n\r\n" +
                         target.string(),
                     kTitle);
    return true;
}

}  // namespace presslane
