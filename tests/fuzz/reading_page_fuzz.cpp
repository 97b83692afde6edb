// Any article the reader hands over, as a page's metadata and markup can make it: the reading
// page is assembled without throwing; the title, byline, site and date come out as text, never as
// markup, the title as the page's heading; the date is shown as a day only when it names a real
// one; the article's own markup is kept as the reader cleaned it.
//
// Input: six values separated by NUL (title, byline, site, published, content, address).
#include <cstddef>
#include <cstdint>
#include <string>

#include "browse/reading_page.h"
#include "common/html_escape.h"
#include "fuzz_support.h"

using namespace presslane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = fuzz::parts(fuzz::text_of(data, size), 6);
    ReadableArticle article;
    article.title = value[0];
    article.byline = value[1];
    article.site = value[2];
    article.published = value[3];
    article.content = value[4];
    const std::string html = reading_page_html(article, std::string(value[5]));

    fuzz::require(html.find("<h1>" + html_escape(article.title) + "</h1>") != std::string::npos,
                  "the title is the page's heading, as text");
    const std::string source_open = "<div class=\"source\">";
    const std::size_t source = html.find(source_open) + source_open.size();
    const std::size_t source_end = html.find("</div>", source);
    fuzz::require(source_end != std::string::npos && html.find_first_of("<>", source) == source_end,
                  "the site and the date are text");
    const std::string shown = html.substr(source, source_end - source);
    if (!article.published.empty() && !shown.ends_with(" · " + html_escape(article.published))) {
        const std::string& p = article.published;
        auto digits = [&p](std::size_t at, std::size_t count) {
            for (std::size_t i = at; i < at + count; ++i)
                if (p[i] < '0' || p[i] > '9') return false;
            return true;
        };
        const bool day_form = p.size() >= 10 && digits(0, 4) && p[4] == '-' && digits(5, 2) &&
                              p[7] == '-' && digits(8, 2);
        const int month = day_form ? (p[5] - '0') * 10 + (p[6] - '0') : 0;
        const int day = day_form ? (p[8] - '0') * 10 + (p[9] - '0') : 0;
        fuzz::require(day_form && p.compare(0, 4, "0000") != 0 && month >= 1 && month <= 12 &&
                          day >= 1 && day <= 31,
                      "only a real day is shown as a day");
    }
    fuzz::require(html.ends_with("<article>" + article.content + "</article></main></body></html>"),
                  "the article's markup is kept as given, at the page's end");
    return 0;
}
