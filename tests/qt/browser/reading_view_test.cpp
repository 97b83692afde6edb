#include "browse/qt/reading_view.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>

#include "browse/qt/readability.h"
#include "browse/qt/web_browser.h"
#include "browse/reading_page.h"
#include "support/loopback_server.h"

namespace presslane {
namespace {

constexpr int kLoadMs = 20000;

// The article, its title and its date as the page's metadata gives them.
std::string article_page(const std::string& title = "신문 - 예산안 통과",
                         const std::string& published = "") {
    std::string body = "<!doctype html><html><head><meta charset='utf-8'><title>" + title +
                       "</title><meta property='og:title' content='" + title + "'>";
    if (!published.empty())
        body += "<meta property='article:published_time' content='" + published + "'>";
    body +=
        "</head><body><nav><a href='/x'>메뉴경제</a></nav>"
        "<div class='ad banner'>광고배너</div><article><h1>예산안 통과</h1>";
    for (int i = 0; i < 6; ++i) {
        body +=
            "<p>국회의원들은 오늘 본회의에서 내년도 예산안을 두고 마지막 표결을 벌였고, "
            "여야는 밤늦게까지 이어진 협상 끝에 수정안에 합의했다.</p>";
    }
    // The page's own script: it must not see the reader, and the reader must not need it.
    return body + "</article><script>window.pageScript = 'ran';</script></body></html>";
}

// A title of 100 KB: Korean syllables with a word break now and then.
std::string long_title() {
    std::string title;
    while (title.size() < 100 * 1024) title += "긴제목의기사 ";
    return title;
}

LoopbackServer& server() {
    static LoopbackServer instance({
        {"/article", article_page()},
        {"/broken-date", article_page("날짜가 깨진 기사", "2026-ab-cd")},
        {"/far-year", article_page("먼 미래의 기사", "12026-12-13T09:00:00+09:00")},
        {"/long-title", article_page(long_title(), "2026-12-13T09:00:00+09:00")},
        {"/empty",
         "<!doctype html><html><head><meta charset='utf-8'><title>빈</title></head>"
         "<body><a href='/article'>a</a></body></html>"},
    });
    return instance;
}

bool load(WebBrowser& browser, const std::string& path) {
    bool done = false;
    auto connection =
        QObject::connect(&browser, &QWebEngineView::loadFinished, [&done](bool) { done = true; });
    browser.navigate(server().url(path));
    const bool ok = QTest::qWaitFor([&] { return done; }, kLoadMs);
    QObject::disconnect(connection);
    return ok;
}

// The page's main world: what its own scripts see.
QVariant in_page(WebBrowser& browser, const QString& script) {
    QVariant result;
    bool done = false;
    browser.page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kLoadMs)) {
        ADD_FAILURE() << "the page gave no answer to " << script.toStdString();
    }
    return result;
}

QString page_text(WebBrowser& browser) {
    return in_page(browser, "document.body ? document.body.innerText : ''").toString();
}

TEST(ReadingView, ShowsTheArticleAloneAndReturnsToThePage) {
    WebBrowser browser;
    browser.resize(800, 600);
    browser.show();
    std::string status;
    QStringList announced;
    ReadingView reading([&](const std::string& text) { status = text; },
                        [&](const QString& text) { announced << text; });
    ASSERT_TRUE(load(browser, "/article"));

    reading.toggle(browser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_text(browser).contains("메뉴경제"); }, kLoadMs));
    const QString text = page_text(browser);
    EXPECT_TRUE(text.contains("본회의에서 내년도 예산안")) << text.toStdString();
    EXPECT_FALSE(text.contains("광고배너"));
    EXPECT_TRUE(status.empty());
    // The view is heard as the reading view, by the article's title, once it is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !announced.isEmpty(); }, kLoadMs));
    ASSERT_EQ(announced.size(), 1);
    EXPECT_TRUE(announced[0].startsWith("읽기 보기: ")) << announced[0].toStdString();
    EXPECT_TRUE(announced[0].contains("예산안 통과")) << announced[0].toStdString();

    reading.toggle(browser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_text(browser).contains("메뉴경제"); }, kLoadMs));
    EXPECT_EQ(browser.url().toString().toStdString(), server().url("/article"));
}

// A page's metadata is whatever its site writes: a date that is no date, a year past 9999, a title
// of 100 KB. The reading view shows each article, its date as given when it names no real day and
// its title whole, and the program goes on.
TEST(ReadingView, ShowsArticlesWhoseMetadataIsBroken) {
    const struct {
        const char* path;
        std::string date;
        int title_length;
    } cases[] = {
        {"/broken-date", "2026-ab-cd", 0},
        {"/far-year", "12026-12-13T09:00:00+09:00", 0},
        {"/long-title", "2026년 12월 13일",
         static_cast<int>(QString::fromStdString(long_title()).trimmed().size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WebBrowser browser;
        browser.resize(800, 600);
        browser.show();
        std::string status;
        ReadingView reading([&](const std::string& text) { status = text; }, {});
        ASSERT_TRUE(load(browser, c.path));
        reading.toggle(browser);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !page_text(browser).contains("메뉴경제"); }, kLoadMs));
        const QString text = page_text(browser);
        EXPECT_TRUE(text.contains("본회의에서 내년도 예산안")) << text.left(300).toStdString();
        const QString source =
            in_page(browser, "document.querySelector('.source').textContent").toString();
        EXPECT_TRUE(source.endsWith(QString::fromStdString(" · " + c.date)))
            << source.toStdString();
        if (c.title_length > 0) {
            EXPECT_EQ(
                in_page(browser, "document.querySelector('h1').textContent.trim().length").toInt(),
                c.title_length);
        }
        EXPECT_TRUE(status.empty());
    }
}

TEST(ReadingView, APageWithoutAnArticleStaysAndTheStatusSaysSo) {
    WebBrowser browser;
    std::string status;
    ReadingView reading([&](const std::string& text) { status = text; }, {});
    ASSERT_TRUE(load(browser, "/empty"));
    reading.toggle(browser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status.empty(); }, kLoadMs));
    EXPECT_EQ(status, kNoArticleText);
    EXPECT_EQ(browser.url().toString().toStdString(), server().url("/empty"));
    EXPECT_EQ(browser.title(), "빈");
}

TEST(ReadingView, TheReaderRunsWhereThePagesScriptsCannotSeeIt) {
    WebBrowser browser;
    ASSERT_TRUE(load(browser, "/article"));
    bool found = false, done = false;
    ReadableArticle article;
    read_article(browser.page(), [&](bool f, const ReadableArticle& a) {
        found = f;
        article = a;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kLoadMs));
    EXPECT_TRUE(found);
    EXPECT_NE(article.text.find("본회의에서"), std::string::npos);
    EXPECT_EQ(article.text.find("광고배너"), std::string::npos);
    EXPECT_EQ(in_page(browser, "typeof Readability").toString(), "undefined");
    EXPECT_EQ(in_page(browser, "window.pageScript").toString(), "ran");
    // The page the person sees is untouched: the reader worked on a copy.
    EXPECT_TRUE(page_text(browser).contains("메뉴경제"));
}

}  // namespace
}  // namespace presslane
