/*
 * Adds a feed sign to the browser's address box and offers the current page's feeds in its menu.
 * Each successful load of an http or https page runs a script in the page. Its answer arrives
 * later and fills offered_, page_ and page_title_, but only if the browser is still on that page.
 * Any move to another address clears them first. Choosing a feed, or typing an address, hands it
 * to the feed service, and the result is reported through on_status when it is set.
 */
#include "headlines/qt/feed_follow_control.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "browse/qt/web_browser.h"
#include "feeds/qt/feed_service.h"

namespace presslane {
namespace {

// The page's link elements, one a line: rel, type, address resolved against the document's
// base address, title. Tabs and line breaks inside a value become blanks.
constexpr const char* kDiscoveryScript = R"js((function () {
  var out = [];
  var links = document.querySelectorAll('link[rel][href]');
  for (var i = 0; i < links.length && i < 500; i++) {
    var l = links[i], href;
    try { href = new URL(l.getAttribute('href'), document.baseURI).href; } catch (e) { continue; }
    out.push([l.getAttribute('rel') || '', l.getAttribute('type') || '', href,
              l.getAttribute('title') || ''].map(function (s) {
      return String(s).replace(/[\t\r\n]/g, ' ');
    }).join('\t'));
  }
  return out.join('\n');
})())js";

// The feed sign: a dot and two arcs on a rounded square, orange when the page offers feeds.
QIcon feed_icon(bool offered) {
    // The sign is drawn at 32 by 32 pixels and scaled by QIcon as needed.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(offered ? QColor(240, 120, 20) : QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(9, 23), 3.2, 3.2);
    QPen arc(Qt::white, 3.5);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    p.setBrush(Qt::NoBrush);
    // Both arcs are centred on the dot at (9,23), with radii 12 and 22; angles are in sixteenths
    // of a degree, so 0 to 90*16 is the quarter from the right edge upward.
    p.drawArc(QRectF(-3, 11, 24, 24), 0 * 16, 90 * 16);
    p.drawArc(QRectF(-13, 1, 44, 44), 0 * 16, 90 * 16);
    return QIcon(pixmap);
}

std::string site_of(const QUrl& page) {
    return page.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                         QUrl::RemoveUserInfo)
               .toString()
               .toStdString() +
           "/";
}

}  // namespace

// Parented to the address box, the control is destroyed along with it.
FeedFollowControl::FeedFollowControl(WebBrowser& browser, QLineEdit& address_box,
                                     FeedService& service, QWidget* window)
    : QObject(&address_box),
      browser_(browser),
      address_box_(address_box),
      service_(service),
      window_(window),
      action_(new QAction(this)) {
    action_->setObjectName("FeedFollow");
    action_->setText("신문 구독");
    address_box_.addAction(action_, QLineEdit::TrailingPosition);
    // The sign is a button of the address box: Tab reaches it, Space opens its menu.
    for (auto* sign : address_box_.findChildren<QToolButton*>()) {
        if (sign->defaultAction() != action_) continue;
        sign->setFocusPolicy(Qt::TabFocus);
        sign->setAccessibleName("신문 구독");
    }
    clear();
    connect(action_, &QAction::triggered, this, [this] { open_menu(); });
    connect(&browser_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok) discover();
    });
    connect(&browser_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        // A URL change to the page already answered for keeps its feeds; any other URL clears
        // them, so an old page's feeds are never offered for a new one.
        if (url != page_) clear();
    });
}

void FeedFollowControl::clear() {
    offered_.clear();
    page_ = QUrl();
    action_->setIcon(feed_icon(false));
    action_->setToolTip("신문 구독 - 구독할 피드 주소를 넣습니다");
}

void FeedFollowControl::discover() {
    const QUrl page = browser_.url();
    // Pages such as about:blank or file addresses are not asked and offer nothing.
    if (page.scheme() != "http" && page.scheme() != "https") {
        clear();
        return;
    }
    // The title is taken now, so it belongs to the page being asked and not to one loaded by the
    // time the answer comes.
    const QString title = browser_.title();
    // The control may be gone before the page answers; the guarded pointer turns the late callback
    // into a no-op.
    QPointer<FeedFollowControl> self(this);
    browser_.page()->runJavaScript(kDiscoveryScript, QWebEngineScript::ApplicationWorld,
                                   [self, page, title](const QVariant& answer) {
                                       // A page closed before it answered calls back with
                                       // nothing, while its browser is being taken down.
                                       if (self && answer.isValid())
                                           self->take_answer(page, title, answer.toString());
                                   });
}

void FeedFollowControl::take_answer(const QUrl& page, const QString& page_title,
                                    const QString& answer) {
    // An answer about a page the browser has left meanwhile is not this page's.
    if (browser_.url() != page) return;
    offered_ = offered_feeds(answer.toStdString());
    page_ = page;
    page_title_ = page_title;
    const bool any = !offered_.empty();
    action_->setIcon(feed_icon(any));
    action_->setToolTip(
        any ? QString("이 페이지의 신문 구독 (피드 %1개)").arg(static_cast<int>(offered_.size()))
            : QString("신문 구독 - 구독할 피드 주소를 넣습니다"));
}

void FeedFollowControl::open_menu(QWidget* anchor) {
    QMenu menu(window_);
    menu.setObjectName("FeedFollowMenu");
    menu.setAccessibleName("신문 구독");
    for (const OfferedFeed& feed : offered_) {
        const QString label = QString::fromStdString(offered_feed_label(feed));
        QAction* item = menu.addAction(label);
        // Feeds already followed stay in the list, disabled, so the menu still shows everything
        // the page offers.
        if (service_.is_followed(feed.address)) {
            item->setText(label + " - 구독 중");
            item->setEnabled(false);
            continue;
        }
        connect(item, &QAction::triggered, this, [this, feed] {
            // A feed without a title of its own takes the title of the page that offered it.
            const std::string title = feed.title.empty() ? page_title_.toStdString() : feed.title;
            follow(feed.address, title, site_of(page_));
        });
    }
    if (!offered_.empty()) menu.addSeparator();
    connect(menu.addAction("주소로 구독…"), &QAction::triggered, this, [this] { follow_typed(); });
    // The first item is made active so the keyboard can choose at once after Space opens the menu.
    if (!menu.actions().isEmpty()) menu.setActiveAction(menu.actions().first());
    QWidget* under = anchor ? anchor : &address_box_;
    // Without an anchor the menu opens under the right end of the address box, 24 pixels in from
    // its edge, where the sign sits.
    const QPoint at = anchor ? under->mapToGlobal(QPoint(0, under->height()))
                             : under->mapToGlobal(QPoint(under->width() - 24, under->height()));
    menu.exec(at);
}

void FeedFollowControl::follow(const std::string& address, const std::string& title,
                               const std::string& site) {
    const bool followed = service_.follow(address, title, site);
    // The status names the feed by its title, or by its address when it has none, as with typed
    // feeds.
    const std::string name = title.empty() ? address : title;
    if (on_status) {
        on_status(followed ? "구독합니다: " + name : "구독하지 못했습니다: " + name);
    }
}

void FeedFollowControl::follow_typed() {
    bool ok = false;
    const QString typed = QInputDialog::getText(
        window_, "신문 구독", "구독할 피드(RSS, Atom)의 주소:", QLineEdit::Normal, {}, &ok);
    // A cancelled dialog ends quietly; only text that is not an http or https address is reported.
    if (!ok) return;
    const auto address = typed_feed_address(typed.toStdString());
    if (!address) {
        if (on_status) on_status("http나 https로 된 피드 주소가 아닙니다");
        return;
    }
    // A typed feed comes with no page, so its title and site are left empty.
    follow(*address, {}, {});
}

}  // namespace presslane
