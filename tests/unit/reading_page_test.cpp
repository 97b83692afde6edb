/*
 * These tests check reading_page_html, which builds an article page from a ReadableArticle and its
 * address. Title and byline are escaped, while the content goes in unchanged and no script is
 * added. The source line shows the site name, or the address's host when no site is set, followed
 * by the date. A published value that is a real calendar day appears as a Korean date, and any
 * other value appears exactly as given.
 */
#include "browse/reading_page.h"

#include <string>

#include <gtest/gtest.h>

namespace presslane {
namespace {

TEST(ReadingPage, ShowsTitleSourceDateAndArticleAndEscapesPlainFields) {
    ReadableArticle article;
    article.title = "예산안 <통과>";
    article.byline = "김기자 & 이기자";
    article.published = "2026-03-05T09:00:00+09:00";
    article.content = "<p>국회의원들이 오늘 예산안을 처리했다.</p>";
    // Only the host of this address, "news.example.kr", shows up; the path and query do not.
    const std::string html = reading_page_html(article, "https://news.example.kr/a/1?x=2");
    EXPECT_NE(html.find("<h1>예산안 &lt;통과&gt;</h1>"), std::string::npos);
    // A timestamp with a time and a zone offset is shown as its day alone.
    EXPECT_NE(html.find("news.example.kr · 2026년 3월 5일"), std::string::npos);
    EXPECT_NE(html.find("김기자 &amp; 이기자"), std::string::npos);
    // The content is already HTML and is matched verbatim, unescaped.
    EXPECT_NE(html.find(article.content), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);

    article.site = "한국일보";
    article.published = "어제";
    const std::string named = reading_page_html(article, "https://news.example.kr/");
    EXPECT_NE(named.find("한국일보 · 어제"), std::string::npos);
}

// A page's metadata says what it likes: only a real calendar day is shown as one, anything else
// as the page gives it, and nothing a page says stops the program.
TEST(ReadingPage, ShowsOnlyARealDayAsADayAndAnyOtherDateAsGiven) {
    // Each rejected case breaks one rule: a letter, space or sign in the month, month 13, day 0 or
    // 32, year 0, a negative or five-digit year, a number too large for any integer, or a
    // truncated string.
    const struct {
        const char* published;
        const char* shown;
    } cases[] = {
        {"2026-12-13", "2026년 12월 13일"},
        {"0001-01-31T00:00:00Z", "0001년 1월 31일"},
        {"2026-ab-cd", "2026-ab-cd"},
        {"2026-1a-05T09:00", "2026-1a-05T09:00"},
        {"2026- 3-05", "2026- 3-05"},
        {"2026-+3-05", "2026-+3-05"},
        {"2026-13-05", "2026-13-05"},
        {"2026-12-00", "2026-12-00"},
        {"2026-12-32", "2026-12-32"},
        {"0000-12-13", "0000-12-13"},
        {"-001-12-13", "-001-12-13"},
        {"10000-01-01T00:00:00Z", "10000-01-01T00:00:00Z"},
        {"99999999999999999999-01-01", "99999999999999999999-01-01"},
        {"2026-", "2026-"},
    };
    for (const auto& c : cases) {
        ReadableArticle article;
        article.title = "제목";
        article.site = "신문";
        article.published = c.published;
        std::string html;
        // Parsing the twenty-digit year must not throw.
        EXPECT_NO_THROW(html = reading_page_html(article, "https://news.example.kr/"))
            << c.published;
        EXPECT_NE(html.find(std::string("<div class=\"source\">신문 · ") + c.shown + "</div>"),
                  std::string::npos)
            << c.published;
    }
}

}  // namespace
}  // namespace presslane
