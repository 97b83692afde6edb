/*
 * Builds the reading view as one standalone HTML document from an extracted article. The header
 * line names the site, or the host of the page's address when the article gives none, followed by
 * the publication day when known; the title, the optional byline and the article follow. Every
 * plain-text field goes through html_escape, while content is inserted as markup. Styling is an
 * inline style sheet, with no script.
 */
#include "browse/reading_page.h"

#include <string_view>

#include "common/html_escape.h"
#include "common/number.h"

namespace presslane {

namespace {

// "https://news.example/a/b" -> "news.example".
std::string host_of(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::size_t begin = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = address.find_first_of("/?#", begin);
    return address.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// An ISO date-time ("2026-12-13T09:00:00+09:00") shown as its day when it names a real one;
// anything else, as a page's metadata may say, as given.
std::string day_of(const std::string& published) {
    // The shape check runs first because it keeps the fixed indexes 4 and 7 and the substrings up
    // to byte 10 in bounds. "2026/12/13" is returned as given.
    if (published.size() < 10 || published[4] != '-' || published[7] != '-') return published;
    const std::string_view text(published);
    // Each part must read as a whole number within its range. If any part fails, the text is shown
    // unchanged rather than as a partial day.
    const auto year = read_whole_number(text.substr(0, 4), 1, 9999);
    const auto month = read_whole_number(text.substr(5, 2), 1, 12);
    const auto day = read_whole_number(text.substr(8, 2), 1, 31);
    if (!year || !month || !day) return published;
    // The year keeps its four characters, but month and day pass through to_string, which drops
    // leading zeros: "2026-03-05T..." becomes year 2026, month 3, day 5.
    return published.substr(0, 4) + "년 " + std::to_string(*month) + "월 " + std::to_string(*day) +
           "일";
}

}  // namespace

std::string reading_page_html(const ReadableArticle& article, const std::string& address) {
    const std::string site = article.site.empty() ? host_of(address) : article.site;
    std::string source = html_escape(site);
    if (!article.published.empty()) source += " · " + html_escape(day_of(article.published));
    std::string html =
        "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\">"
        "<title>" +
        html_escape(article.title) +
        "</title><style>"
        "body{margin:0;background:#fbfaf7;color:#222;}"
        "main{max-width:42em;margin:0 auto;padding:2.5em 1.5em 4em;"
        "font-family:'Noto Serif CJK KR','Noto Sans CJK KR','Nanum Myeongjo','Malgun Gothic',"
        "serif;font-size:21px;line-height:1.85;word-break:keep-all;overflow-wrap:break-word;}"
        "h1{font-size:1.6em;line-height:1.4;margin:0 0 .4em;}"
        ".source{color:#666;font-size:.8em;margin-bottom:.2em;}"
        ".byline{color:#666;font-size:.8em;margin-bottom:1.6em;}"
        "img,video,figure{max-width:100%;height:auto;}"
        "a{color:#1a4f8b;}"
        "</style></head><body><main id=\"presslane-reading\">"
        "<div class=\"source\">" +
        source +
        "</div>"
        "<h1>" +
        html_escape(article.title) + "</h1>";
    if (!article.byline.empty()) {
        html += "<div class=\"byline\">" + html_escape(article.byline) + "</div>";
    }
    // content is appended unescaped because it is already the reader's cleaned markup; escaping it
    // would show its tags as text.
    html += "<article>" + article.content + "</article></main></body></html>";
    return html;
}

}  // namespace presslane
