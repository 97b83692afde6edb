#include "browse/qt/reading_view.h"

#include <memory>

#include <QWebEngineHistory>
#include <QWebEngineScript>

#include "browse/qt/readability.h"
#include "browse/qt/web_browser.h"
#include "browse/qt/web_page.h"
#include "browse/reading_page.h"

namespace presslane {

namespace {

// What a screen reader hears before the article's title as the reading view shows it.
const QString kReadingViewNotice = QStringLiteral("읽기 보기: ");

}  // namespace

ReadingView::ReadingView(std::function<void(const std::string&)> status,
                         std::function<void(const QString&)> announce, QObject* parent)
    : QObject(parent), status_(std::move(status)), announce_(std::move(announce)) {}

void ReadingView::toggle(WebBrowser& browser) {
    const unsigned mine = ++asked_;
    QPointer<WebBrowser> target(&browser);
    // Whether the browser shows the reading page is asked of the document itself: whatever
    // navigation happened since, the document on screen is the truth.
    browser.page()->runJavaScript(
        "!!document.getElementById('presslane-reading')", QWebEngineScript::ApplicationWorld,
        [this, mine, target](const QVariant& shown) {
            if (mine != asked_ || !target) return;
            if (shown.toBool() && sources_.contains(target.data())) {
                // The reading page carries the page's address as its base, and the engine takes
                // a load of that same address for a reload of the reading page: the page is the
                // entry before it.
                const QUrl source = sources_.value(target.data());
                QWebEngineHistory* history = target->history();
                if (history->canGoBack() && history->backItem().url() == source) {
                    target->back();
                } else {
                    target->navigate(source.toString().toStdString());
                }
                return;
            }
            read(*target, mine);
        });
}

void ReadingView::read(WebBrowser& browser, unsigned mine) {
    QPointer<WebBrowser> target(&browser);
    const QUrl source = browser.url();
    read_article(
        browser.page(), [this, mine, target, source](bool found, const ReadableArticle& article) {
            // A newer asking, a browser gone or a page left meanwhile: this answer is stale.
            if (mine != asked_ || !target || target->url() != source) return;
            if (!found) {
                if (status_) status_(kNoArticleText);
                return;
            }
            sources_.insert(target.data(), source);
            // Heard once the reading page is shown: its title is the article's, as the page's was,
            // so the load's own notice would not tell a listener that the view changed.
            const QString heard = kReadingViewNotice + QString::fromStdString(article.title);
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = connect(target.data(), &QWebEngineView::loadFinished, this,
                            [this, once, heard](bool ok) {
                                disconnect(*once);
                                if (ok && announce_) announce_(heard);
                            });
            // The page's own address as the base, so the article's relative images still load.
            target->setHtml(
                QString::fromStdString(reading_page_html(article, source.toString().toStdString())),
                source);
        });
}

}  // namespace presslane
