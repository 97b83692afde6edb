#include "exchange/netscape_bookmarks.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/cp949.h"
#include "common/html_escape.h"
#include "common/utf8.h"
#include "exchange/exchange_limits.h"
#include "feeds/feed_text.h"

namespace presslane {
namespace {

using namespace exchange_limits;

bool valid_utf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        if (!utf8::front(text.substr(at), length)) return false;
        at += length;
    }
    return true;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One tag: its name in lower case ("a", "/dl") and the text between its name and its ">".
struct Tag {
    std::string name;
    std::string_view attributes;
};

// The value of an attribute of a tag, references decoded; nothing when the tag has none.
std::optional<std::string> attribute(std::string_view attributes, std::string_view wanted,
                                     std::size_t max_bytes) {
    std::size_t at = 0;
    while (at < attributes.size()) {
        while (at < attributes.size() &&
               (std::isspace(static_cast<unsigned char>(attributes[at])) || attributes[at] == '/'))
            ++at;
        const std::size_t name_start = at;
        while (at < attributes.size() && attributes[at] != '=' &&
               !std::isspace(static_cast<unsigned char>(attributes[at])))
            ++at;
        const std::string name = lower(attributes.substr(name_start, at - name_start));
        while (at < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[at])))
            ++at;
        std::string_view value;
        if (at < attributes.size() && attributes[at] == '=') {
            ++at;
            while (at < attributes.size() &&
                   std::isspace(static_cast<unsigned char>(attributes[at])))
                ++at;
            if (at < attributes.size() && (attributes[at] == '"' || attributes[at] == '\'')) {
                const char quote = attributes[at++];
                const std::size_t end = attributes.find(quote, at);
                const std::size_t stop = end == std::string_view::npos ? attributes.size() : end;
                value = attributes.substr(at, stop - at);
                at = stop + 1;
            } else {
                const std::size_t start = at;
                while (at < attributes.size() &&
                       !std::isspace(static_cast<unsigned char>(attributes[at])))
                    ++at;
                value = attributes.substr(start, at - start);
            }
        }
        if (name.empty()) {
            ++at;
            continue;
        }
        if (name == wanted) return plain_title(value, max_bytes);
    }
    return std::nullopt;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    BookmarkRead run() {
        while (std::optional<Tag> tag = next_tag()) {
            if (tag->name == "h3") {
                // The browsers' own top folders hold everything; their names add nothing.
                const std::string attrs = lower(tag->attributes);
                const bool top = attrs.find("personal_toolbar_folder") != std::string::npos ||
                                 attrs.find("unfiled_bookmarks_folder") != std::string::npos;
                const std::string title = text_until("/h3", kMaxNameBytes);
                pending_ = top ? std::string() : title;
            } else if (tag->name == "dl") {
                if (static_cast<int>(folders_.size()) >= kMaxDepth) {
                    out_.error = "폴더가 너무 깊이 들어 있어 일부만 읽었습니다";
                    return std::move(out_);
                }
                folders_.push_back(pending_.value_or(""));
                pending_.reset();
            } else if (tag->name == "/dl") {
                if (!folders_.empty()) folders_.pop_back();
            } else if (tag->name == "a") {
                const std::optional<std::string> href =
                    attribute(tag->attributes, "href", kMaxAddressBytes);
                const std::string title = text_until("/a", kMaxNameBytes);
                if (href) out_.bookmarks.push_back({folder_path_name(folders_, title), *href});
            }
        }
        return std::move(out_);
    }

private:
    // The next tag from here on, comments passed over; nothing at the end of the text.
    std::optional<Tag> next_tag() {
        while (true) {
            const std::size_t open = text_.find('<', at_);
            if (open == std::string_view::npos) return std::nullopt;
            if (text_.substr(open, 4) == "<!--") {
                const std::size_t end = text_.find("-->", open + 4);
                if (end == std::string_view::npos) return std::nullopt;
                at_ = end + 3;
                continue;
            }
            const std::size_t close = text_.find('>', open + 1);
            if (close == std::string_view::npos) return std::nullopt;
            at_ = close + 1;
            std::size_t name_end = open + 1;
            while (name_end < close && !std::isspace(static_cast<unsigned char>(text_[name_end])))
                ++name_end;
            return Tag{lower(text_.substr(open + 1, name_end - open - 1)),
                       text_.substr(name_end, close - name_end)};
        }
    }

    // The plain text from here to the closing tag (or to the next tag that opens an item, for a
    // file whose link was never closed); reading goes on after it.
    std::string text_until(std::string_view closing, std::size_t max_bytes) {
        const std::size_t start = at_;
        std::size_t end = start;
        while (true) {
            const std::size_t open = text_.find('<', end);
            if (open == std::string_view::npos) {
                end = text_.size();
                at_ = end;
                break;
            }
            const std::size_t close = text_.find('>', open);
            const std::string name = lower(text_.substr(
                open + 1, std::min<std::size_t>(closing.size() + 1, text_.size() - open - 1)));
            const bool ends = name.rfind(closing, 0) == 0 &&
                              (name.size() == closing.size() || name.back() == '>' ||
                               std::isspace(static_cast<unsigned char>(name.back())));
            if (ends) {
                at_ = close == std::string_view::npos ? text_.size() : close + 1;
                end = open;
                break;
            }
            if (name.rfind("dt", 0) == 0 || name.rfind("dl", 0) == 0 || name.rfind("/dl", 0) == 0 ||
                name.rfind("dd", 0) == 0) {
                at_ = open;
                end = open;
                break;
            }
            end = open + 1;
        }
        return plain_title(text_.substr(start, end - start), max_bytes);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<std::string> folders_;
    // The name of the folder whose list comes next.
    std::optional<std::string> pending_;
    BookmarkRead out_;
};

}  // namespace

BookmarkRead read_netscape_bookmarks(std::string_view bytes) {
    if (bytes.size() > kMaxBookmarkFileBytes) {
        return {{}, "파일이 너무 큽니다 (64 MB 초과)"};
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::string text = valid_utf8(bytes) ? std::string(bytes) : cp949::decode(bytes);
    return Reader(text).run();
}

std::string write_netscape_bookmarks(const std::vector<Bookmark>& bookmarks) {
    std::string out =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- This is an automatically generated file.\n"
        "     It will be read and overwritten.\n"
        "     DO NOT EDIT! -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n"
        "<H1>Bookmarks</H1>\n"
        "<DL><p>\n";
    for (const Bookmark& b : bookmarks) {
        out +=
            "    <DT><A HREF=\"" + html_escape(b.address) + "\">" + html_escape(b.name) + "</A>\n";
    }
    out += "</DL><p>\n";
    return out;
}

}  // namespace presslane
