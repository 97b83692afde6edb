#include "headlines/feed_discovery.h"

#include <algorithm>
#include <cctype>

namespace presslane {
namespace {

// Each byte goes through unsigned char, as std::tolower requires, so bytes above 127 do not reach
// it as negative values.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Always yields at least one part: empty text gives one empty part, and "a\t\tb" gives "a", "" and
// "b".
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A title as plain text: control characters become blanks, and runs of blanks one.
std::string plain_title(std::string_view title) {
    std::string out;
    for (char c : trimmed(title)) {
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        // A blank is added only after a non-blank, so leading blanks never appear and runs
        // collapse: "a\t\tb" becomes "a b".
        if (control || c == ' ') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool has_token(std::string_view list, std::string_view token) {
    // rel holds a blank-separated list, so "Alternate stylesheet" still matches "alternate"; the
    // token must be given in lower case.
    for (std::string_view part : split(list, ' ')) {
        if (lower(trimmed(part)) == token) return true;
    }
    return false;
}

// An absolute http or https address with a host, without blanks or control characters.
bool http_address(std::string_view address) {
    const std::string head = lower(address.substr(0, 8));
    std::size_t rest = 0;
    if (head.starts_with("http://")) {
        rest = 7;
    } else if (head.starts_with("https://")) {
        rest = 8;
    } else {
        return false;
    }
    if (address.size() <= rest || address[rest] == '/') return false;
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

}  // namespace

bool is_feed_type(std::string_view type) {
    // Only the part before the first ';' counts, so "application/rss+xml; charset=euc-kr" matches.
    std::string base = lower(trimmed(type.substr(0, type.find(';'))));
    return base == "application/rss+xml" || base == "application/atom+xml" ||
           base == "application/rdf+xml";
}

std::vector<OfferedFeed> offered_feeds(std::string_view answer) {
    std::vector<OfferedFeed> feeds;
    for (std::string_view line : split(answer, '\n')) {
        // The cap is checked before each line, so lines after the twentieth kept feed are never
        // looked at.
        if (feeds.size() == kMostOfferedFeeds) break;
        const auto fields = split(line, '\t');
        // Lines with fewer than three fields, such as an empty last line, are skipped.
        if (fields.size() < 3) continue;
        if (!has_token(fields[0], "alternate") || !is_feed_type(fields[1])) continue;
        const std::string address(trimmed(fields[2]));
        if (!http_address(address)) continue;
        // Addresses are compared exactly, so two that differ only in letter case are both kept.
        const bool known = std::any_of(feeds.begin(), feeds.end(),
                                       [&](const OfferedFeed& f) { return f.address == address; });
        if (known) continue;
        feeds.push_back({address, fields.size() > 3 ? plain_title(fields[3]) : std::string()});
    }
    return feeds;
}

std::optional<std::string> typed_feed_address(std::string_view typed) {
    std::string address(trimmed(typed));
    if (address.empty()) return std::nullopt;
    if (address.find("://") == std::string::npos) {
        // Another scheme ("javascript:", "data:") is refused; a host with a port is not one.
        const std::size_t colon = address.find(':');
        const bool scheme =
            colon != std::string::npos && colon > 0 && colon + 1 < address.size() &&
            !std::isdigit(static_cast<unsigned char>(address[colon + 1])) &&
            std::all_of(address.begin(),
                        address.begin() + static_cast<std::string::difference_type>(colon),
                        [](unsigned char c) {
                            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                        });
        if (scheme) return std::nullopt;
        address = "http://" + address;
    }
    if (!http_address(address)) return std::nullopt;
    return address;
}

std::string offered_feed_label(const OfferedFeed& feed) {
    return feed.title.empty() ? feed.address : feed.title;
}

}  // namespace presslane
