/*
 * Covers exporting the scrapbook. book_chapters pairs each ScrapRow with any text ScrapKeep has
 * kept for it. write_epub packs chapters into an EPUB zip, and printable_book renders the same
 * chapters as one HTML page. ScrapBookExport picks between the two by the file name's ending and
 * reports through dialogs, and ScrapbookController decides which scraps go in. Archives are read
 * back through ZipReader, and one test runs an external EPUB validator on hostile input. Every
 * test writes into its own temporary folder.
 */
#include "scrap/scrap_book.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp949.h"
#include "common/zip_archive.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_lists.h"
#include "fakes/temp_dir.h"
#include "scrap/scrap_keep.h"
#include "scrap/scrapbook_controller.h"

namespace presslane {
namespace {

// Counts overlapping occurrences, because each search resumes one byte past the last hit: "aaa"
// holds "aa" twice.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The book's entries by name, in the archive's order.
std::vector<std::pair<std::string, std::string>> entries_of(const std::filesystem::path& book) {
    std::string error;
    std::optional<ZipReader> zip = ZipReader::open(book, error);
    EXPECT_TRUE(zip) << error;
    std::vector<std::pair<std::string, std::string>> out;
    if (!zip) return out;
    for (std::size_t i = 0; i < zip->entries().size(); ++i) {
        out.emplace_back(zip->entries()[i].name,
                         zip->read_all(static_cast<int>(i), 1 << 24).value_or("<unreadable>"));
    }
    return out;
}

// A fixed modification time lets the package's dcterms:modified be compared exactly.
const BookInfo kInfo{"프레스레인 스크랩북", "2026-12-13T20:51:56Z"};

class ScrapBook : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return dir.path(); }
    TempDir dir;
};

TEST_F(ScrapBook, EpubHoldsOneChapterAScrapInOrderWithKeptTextOrTitleAndAddressAlone) {
    const ScrapRow kept{"2026-12-01", "경제 기사", "http://news.test/economy?id=1&p=2"};
    const ScrapRow older{"2026-11-30", "옛 스크랩", "http://old.test/a"};
    // The kept text has a blank line, leading and trailing spaces and a CR LF. The expected output
    // shows a paragraph per blank-line-separated block, with each block trimmed.
    ASSERT_TRUE(ScrapKeep(folder()).write_text(kept, "금리 오른다",
                                               "첫 문단입니다.\n\n  둘째 문단.  \r\n"));
    const std::filesystem::path target = folder() / "book.epub";
    // older has no kept text, so its chapter shows only its title, date and address.
    ASSERT_TRUE(write_epub(target, book_chapters({kept, older}, ScrapKeep(folder())), kInfo));

    const std::string raw = bytes_of(target);
    // The first entry is "mimetype", stored: its name and bytes stand at the very start.
    ASSERT_GT(raw.size(), 58u);
    EXPECT_EQ(raw.substr(0, 4), std::string("PK\x03\x04", 4));
    // Byte 8 is the low byte of the local header's compression method field.
    EXPECT_EQ(raw[8], 0) << "stored, not compressed";
    EXPECT_EQ(raw.substr(30, 8), "mimetype");
    // The content can start at 38 only if the extra field is empty.
    EXPECT_EQ(raw.substr(38, 20), "application/epub+zip");

    const auto entries = entries_of(target);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : entries) names.push_back(name);
    // Chapters are numbered from 1 with four digits, in the order the rows were given; the
    // navigation, stylesheet and package files follow them.
    EXPECT_EQ(names,
              (std::vector<std::string>{"mimetype", "META-INF/container.xml",
                                        "EPUB/scrap-0001.xhtml", "EPUB/scrap-0002.xhtml",
                                        "EPUB/nav.xhtml", "EPUB/book.css", "EPUB/package.opf"}));
    const std::string& first = entries[2].second;
    EXPECT_NE(first.find("lang=\"ko\" xml:lang=\"ko\""), std::string::npos);
    EXPECT_NE(first.find("<h1>경제 기사</h1>"), std::string::npos);
    EXPECT_NE(first.find("2026-12-01"), std::string::npos);
    // The '&' in the address is escaped inside the href attribute.
    EXPECT_NE(first.find("href=\"http://news.test/economy?id=1&amp;p=2\""), std::string::npos);
    EXPECT_NE(first.find("<p class=\"article-title\">금리 오른다</p>"), std::string::npos);
    EXPECT_NE(first.find("<p>첫 문단입니다.</p>\n<p>둘째 문단.</p>"), std::string::npos);

    const std::string& second = entries[3].second;
    EXPECT_NE(second.find("<h1>옛 스크랩</h1>"), std::string::npos);
    EXPECT_NE(second.find("http://old.test/a"), std::string::npos);
    EXPECT_EQ(count_of(second, "<p"), 1u) << "only the date and address line";

    const std::string& nav = entries[4].second;
    EXPECT_LT(nav.find("경제 기사"), nav.find("옛 스크랩"));
    const std::string& opf = entries[6].second;
    EXPECT_NE(opf.find("<dc:language>ko</dc:language>"), std::string::npos);
    EXPECT_NE(opf.find("<meta property=\"dcterms:modified\">2026-12-13T20:51:56Z</meta>"),
              std::string::npos);
    // The spine lists the chapters in the same order as the rows.
    EXPECT_LT(opf.find("idref=\"scrap-1\""), opf.find("idref=\"scrap-2\""));
}

// Whatever a scrap holds stays text: titles typed by the reader, addresses of any scheme and kept
// texts read from a page never become markup, and only http and https addresses become links.
TEST_F(ScrapBook, TextFromScrapsIsEscapedAndOnlyWebAddressesAreLinked) {
    struct Case {
        ScrapRow scrap;
        std::string text;
        std::string expected;  // found in both the EPUB chapter and the printable page
    };
    // A javascript: address stays plain text in a span. Quotes, angle brackets, spaces and UTF-8
    // bytes inside a web address are percent-encoded, and the scheme is matched regardless of
    // case. Each invalid byte (0xFF, 0xFE) becomes U+FFFD, and the control bytes 0x01 and 0x0B are
    // dropped, which leaves two spaces.
    const std::vector<Case> cases = {
        {{"d", "<script>alert(1)</script>", "http://a.test/"},
         "",
         "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {{"d", "t", "javascript:alert(document.cookie)"},
         "",
         "<span class=\"scrap-address\">javascript:alert(document.cookie)</span>"},
        {{"d", "t", "http://a.test/\"><img src=x onerror=alert(1)>"},
         "",
         "href=\"http://a.test/%22%3E%3Cimg%20src=x%20onerror=alert(1)%3E\""},
        {{"d", "t", "HTTPS://b.test/한글 주소"},
         "",
         "href=\"HTTPS://b.test/%ED%95%9C%EA%B8%80%20%EC%A3%BC%EC%86%8C\""},
        {{"d", "t", "http://c.test/"},
         "</p><iframe src=\"http://evil.test\"></iframe><p>",
         "<p>&lt;/p&gt;&lt;iframe "
         "src=&quot;http://evil.test&quot;&gt;&lt;/iframe&gt;&lt;p&gt;</p>"},
        {{"d", "t", "http://c.test/"},
         std::string("bad \xFF\xFE byte \x01\x0B end", 19),
         "<p>bad \xEF\xBF\xBD\xEF\xBF\xBD byte  end</p>"},
        {{"<b>", "t", "http://c.test/"}, "", "<span class=\"scrap-date\">&lt;b&gt;</span>"},
    };
    for (const Case& c : cases) {
        // A kept title is given only when there is kept text, so text-less cases use the
        // title-and-address-only layout.
        const BookChapter chapter{c.scrap, c.text.empty() ? "" : "t", c.text};
        const std::filesystem::path target = folder() / "hostile.epub";
        ASSERT_TRUE(write_epub(target, {chapter}, kInfo));
        // Entry 2 is the only chapter, after mimetype and container.xml.
        const std::string xhtml = entries_of(target).at(2).second;
        const std::string page = printable_book({chapter}, kInfo);
        // Both outputs must escape and link in the same way.
        for (const std::string& doc : {xhtml, page}) {
            EXPECT_NE(doc.find(c.expected), std::string::npos) << c.expected << "\n" << doc;
            EXPECT_EQ(doc.find("<script"), std::string::npos);
            EXPECT_EQ(doc.find("<img"), std::string::npos);
            EXPECT_EQ(doc.find("<iframe"), std::string::npos);
            EXPECT_EQ(doc.find("href=\"javascript"), std::string::npos);
        }
    }
}

TEST_F(ScrapBook, PrintablePageListsEveryScrapInOrderOnePrintedPageEach) {
    const ScrapRow a{"2026-12-01", "가", "http://a.test/"};
    const ScrapRow b{"2026-12-02", "나", "http://b.test/"};
    // The kept title equals the scrap's own title, which is why no article-title paragraph is
    // expected below.
    ASSERT_TRUE(ScrapKeep(folder()).write_text(b, "나", "본문 나"));
    const std::string page = printable_book(book_chapters({a, b}, ScrapKeep(folder())), kInfo);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ko\">", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("break-before: page"), std::string::npos);
    // The table of contents links to anchors scrap-1, scrap-2 and so on, in the rows' order.
    EXPECT_NE(page.find("<li><a href=\"#scrap-1\">가</a></li>\n<li><a href=\"#scrap-2\">나</a>"),
              std::string::npos);
    EXPECT_LT(page.find("id=\"scrap-1\""), page.find("id=\"scrap-2\""));
    EXPECT_NE(page.find("<p>본문 나</p>"), std::string::npos);
    // The article's own title is shown only where it says more than the scrap's.
    EXPECT_EQ(page.find("<p class=\"article-title\""), std::string::npos);
}

TEST_F(ScrapBook, ExportTellsTheReaderAndWritesNothingWhenItCannot) {
    FakeDialogs dialogs;
    ScrapBookExport book(dialogs, folder());
    const std::vector<ScrapRow> scraps = {{"2026-12-01", "가", "http://a.test/"}};

    // An empty scrap list writes no file and shows kNothingText.
    EXPECT_FALSE(book.run({}, folder() / "none.epub"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "none.epub"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, ScrapBookExport::kNothingText);

    // A missing parent folder fails for both formats, and the folder is not created; box 2 is the
    // second failure's box.
    EXPECT_FALSE(book.run(scraps, folder() / "missing" / "book.epub"));
    EXPECT_FALSE(book.run(scraps, folder() / "missing" / "book.html"));
    EXPECT_EQ(dialogs.boxes.at(2).text, ScrapBookExport::kFailedText);
    EXPECT_FALSE(std::filesystem::exists(folder() / "missing"));

    // A book over an old one replaces it; the name's ending chooses the page to print.
    std::ofstream(folder() / "old.epub") << "old";
    // An existing file is overwritten with a real EPUB, whose entry name sits at offset 30.
    EXPECT_TRUE(book.run(scraps, folder() / "old.epub"));
    EXPECT_EQ(bytes_of(folder() / "old.epub").substr(30, 8), "mimetype");
    // The ".HTML" ending is matched regardless of case and produces the printable page.
    EXPECT_TRUE(book.run(scraps, folder() / "print.HTML"));
    EXPECT_EQ(bytes_of(folder() / "print.HTML").rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(dialogs.boxes.back().title, ScrapBookExport::kTitle);
    EXPECT_NE(dialogs.boxes.back().text.find("스크랩 1개를 내보냈습니다"), std::string::npos);
}

TEST_F(ScrapBook, TheBookIsTheWholeScrapbookOrWhatTheSearchListsInTheScrapbooksOrder) {
    // The record file is CP949 with CR LF line ends, one date|title|address line per scrap.
    std::ofstream(folder() / "scrapbook.res", std::ios::binary) << cp949::encode(
        "d1|하나|http://1.test/\r\nd2|둘|http://2.test/\r\nd3|셋|http://3.test/\r\n");
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeDialogs dialogs;
    FakeListView list;
    FakeBrowser preview;
    ScrapbookController pane{list, preview, dialogs, pump, folder()};
    const std::vector<ScrapRow> all = {{"d1", "하나", "http://1.test/"},
                                       {"d2", "둘", "http://2.test/"},
                                       {"d3", "셋", "http://3.test/"}};
    // Before the list was ever shown, the book holds every scrap.
    EXPECT_EQ(pane.book_scraps(), all);
    // The first callable is the search, and it returns rows in reverse order; the second is not
    // needed here.
    pane.set_kept({[&](const std::string&) {
                       return std::vector<ScrapRow>{all[2], all[0]};
                   },
                   nullptr});
    pane.search("기사");
    // The book keeps the scrapbook's own order, not the search's.
    EXPECT_EQ(pane.book_scraps(), (std::vector<ScrapRow>{all[0], all[2]}));
    // A search of only spaces brings back the whole scrapbook.
    pane.search("  ");
    EXPECT_EQ(pane.book_scraps(), all);
}

// The book as a reading system's validator judges it: Korean, hostile and empty texts, a scrap
// without a kept article, no error and no warning.
TEST_F(ScrapBook, EpubcheckFindsNothingWrong) {
    const std::vector<BookChapter> chapters = {
        {{"2026-12-01", "한빛일보 <경제> & \"시장\"", "http://news.test/a?b=1&c=2"},
         "금리",
         "첫 문단.\n</p><script>x</script>\n\xFF broken"},
        {{"2026-12-02", "", "javascript:alert(1)"}, "", ""},
        {{"2026-12-03", "주소에 빈칸", "http://news.test/a b\"c"}, "", ""},
    };
    const std::filesystem::path target = folder() / "check.epub";
    ASSERT_TRUE(write_epub(target, chapters, kInfo));
    const std::string report = (folder() / "report.txt").string();
    // PRESSLANE_EPUBCHECK names the validator command, and --failonwarnings makes warnings fail
    // too. Output is captured in the report so that a failure prints it; std::system returns 0
    // only for a clean run.
    const int status = std::system((std::string(PRESSLANE_EPUBCHECK) + " --failonwarnings " +
                                    target.string() + " >" + report + " 2>&1")
                                       .c_str());
    EXPECT_EQ(status, 0) << bytes_of(report);
}

}  // namespace
}  // namespace presslane
