#include "browse/reading_page.h"

#include <gtest/gtest.h>

namespace presslane {
namespace {

TEST(ReadingPage, ShowsTitleSourceDateAndArticleAndEscapesPlainFields) {
    ReadableArticle article;
    article.title = "예산안 <통과>";
    article.byline = "김기자 & 이기자";
    article.published = "2026-03-05T09:00:00+09:00";
    article.content = "<p>국회의원들이 오늘 예산안을 처리했다.</p>";
    const std::string html = reading_page_html(article, "https://news.example.kr/a/1?x=2");
    EXPECT_NE(html.find("<h1>예산안 &lt;통과&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("news.example.kr · 2026년 3월 5일"), std::string::npos);
    EXPECT_NE(html.find("김기자 &amp; 이기자"), std::string::npos);
    EXPECT_NE(html.find(article.content), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);

    article.site = "한국일보";
    article.published = "어제";
    const std::string named = reading_page_html(article, "https://news.example.kr/");
    EXPECT_NE(named.find("한국일보 · 어제"), std::string::npos);
}

}  // namespace
}  // namespace presslane
