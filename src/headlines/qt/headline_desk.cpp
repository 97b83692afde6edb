/*
 * Wires the headline feature into the main window. The desk owns the FeedService, the board pane
 * laid over the main browser, the follow control, and a checkable toolbar button whose text
 * carries the unread count. Showing the board gives it the browser's geometry and raises it. An
 * event filter keeps that geometry while the browser moves or resizes, and going to another
 * document in the browser hides the board. After each refresh the desk turns the headlines newer
 * than seen_id_ into at most one notice, and a watched-word match wins over the per-paper summary.
 */
#include "headlines/qt/headline_desk.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "browse/qt/web_browser.h"
#include "common/qt/widget_control.h"
#include "feeds/qt/feed_service.h"
#include "headlines/headline_notice.h"
#include "headlines/headline_settings.h"
#include "headlines/qt/feed_follow_control.h"
#include "headlines/qt/headline_board_pane.h"
#include "headlines/watched_words.h"

namespace presslane {
namespace {

// The board's tool: the eighth place of the toolbar, as its seven buttons are laid out.
constexpr int kToolLeft = 60 + 7 * 1140;
constexpr int kToolTop = 30;
constexpr int kToolWidth = 1110;
constexpr int kToolHeight = 735;

// How long after the start the first refresh waits, so that the window's own start goes first.
constexpr int kFirstRefreshMs = 1500;

// A sheet of headlines: lines under a heading line.
QIcon board_icon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(61, 74, 108), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 3, 24, 26), 2, 2);
    p.fillRect(QRectF(8, 7, 16, 5), QColor(220, 60, 40));
    p.setPen(QPen(QColor(61, 74, 108), 2));
    for (int y : {16, 20, 24}) p.drawLine(8, y, 24, y);
    return QIcon(pixmap);
}

// Only the interval and the keep days reach the service; the notices setting is read from the
// board at each refresh.
FeedService::Options service_options(const HeadlineSettings& settings) {
    FeedService::Options options;
    options.interval = settings.refresh_seconds;
    options.keep_days = settings.keep_days;
    return options;
}

}  // namespace

// The settings are read once here for the service and again by the board. The board has the
// browser's parent, so giving it the browser's geometry lays it exactly over the page.
HeadlineDesk::HeadlineDesk(Context context)
    : QObject(context.window),
      context_(std::move(context)),
      service_(new FeedService(context_.folder,
                               service_options(HeadlineSettings::read(context_.folder)), this)),
      board_(
          new HeadlineBoardPane(*service_, context_.folder, context_.main_browser.parentWidget())),
      follow_(new FeedFollowControl(context_.main_browser, context_.address_box, *service_,
                                    context_.window)),
      tool_(new QToolButton(context_.toolbar)) {
    // Hidden until the tool is pressed. The browser's filter keeps the board placed over it while
    // the board is shown.
    board_->hide();
    context_.main_browser.installEventFilter(this);

    tool_->setObjectName("HeadlineTool");
    tool_->setText("새 기사");
    tool_->setAccessibleName("새 기사 모아보기");
    tool_->setToolTip("구독한 신문의 새 기사를 모아 봅니다 (F7)");
    tool_->setIcon(board_icon());
    tool_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tool_->setAutoRaise(true);
    tool_->setCheckable(true);
    place(tool_, kToolLeft, kToolTop, kToolWidth, kToolHeight);
    // Puts the tool right after the given widget in the Tab order.
    if (context_.tool_before) QWidget::setTabOrder(context_.tool_before, tool_);
    connect(tool_, &QToolButton::clicked, this, [this] { toggle_board(); });
    // The reader went elsewhere in the main browser (an address, a logo, a bookmark): the board
    // makes way for the page. A page that reloads itself or moves within itself keeps it.
    connect(&context_.main_browser, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        // The fragment is removed first, so going from "page#a" to "page#b" counts as the same
        // document and the board stays open.
        const QUrl document = url.adjusted(QUrl::RemoveFragment);
        if (document == shown_document_) return;
        shown_document_ = document;
        if (board_shown()) hide_board();
    });

    // The board hides first so the article opens in the browser it was covering.
    board_->on_open = [this](const std::string& address) {
        hide_board();
        if (context_.open_article) context_.open_article(address);
    };
    board_->on_close = [this] { hide_board(); };
    board_->on_follow_menu = [this](QWidget* anchor) { follow_->open_menu(anchor); };
    board_->on_settings = [this](const HeadlineSettings& settings) {
        // The new interval and keep days go straight to the running service.
        service_->set_interval(settings.refresh_seconds);
        service_->set_keep_days(settings.keep_days);
    };
    follow_->on_status = [this](const std::string& text) {
        if (context_.status) context_.status(text);
    };

    connect(service_, &FeedService::headlines_changed, this, [this] { show_unread(); });
    connect(service_, &FeedService::refreshed, this, &HeadlineDesk::refreshed);
    // Starts from the newest stored id, so the first refresh's notice covers only stories that
    // arrive after start-up.
    seen_id_ = service_->newest_id();
    show_unread();
}

HeadlineDesk::~HeadlineDesk() = default;

void HeadlineDesk::start() {
    // The service is the timer's context object, so the call is dropped if the service is
    // destroyed before the delay ends.
    QTimer::singleShot(kFirstRefreshMs, service_, [service = service_] { service->start(); });
}

void HeadlineDesk::close_store() { service_->close_store(); }

bool HeadlineDesk::board_shown() const { return board_->isVisible(); }

void HeadlineDesk::toggle_board() {
    if (board_shown()) {
        hide_board();
    } else {
        show_board();
    }
}

void HeadlineDesk::show_board() {
    place_board();
    board_->show();
    board_->raise();
    tool_->setChecked(true);
    page_takes_tab(false);
    board_->open_board();
}

void HeadlineDesk::hide_board() {
    // Focus is checked before hiding, because hiding moves it. If the board held the keyboard, it
    // goes back to the tool.
    const bool had_focus = board_->isAncestorOf(QApplication::focusWidget());
    board_->hide();
    tool_->setChecked(false);
    page_takes_tab(true);
    if (had_focus) tool_->setFocus(Qt::OtherFocusReason);
}

void HeadlineDesk::page_takes_tab(bool takes) {
    // The page under the board is out of sight: Tab passes it by while the board shows.
    QWidget* view = &context_.main_browser;
    if (!takes) {
        // Saves the policies only once, so a second show cannot overwrite them with NoFocus. The
        // view and its focus proxy are each set to NoFocus, and the next hide restores each saved
        // policy.
        if (!page_focus_.isEmpty()) return;
        for (QWidget* w : {view, view->focusProxy()}) {
            if (w == nullptr || w->focusPolicy() == Qt::NoFocus) continue;
            page_focus_.append({w, w->focusPolicy()});
            w->setFocusPolicy(Qt::NoFocus);
        }
        return;
    }
    for (const auto& [w, policy] : std::as_const(page_focus_)) {
        if (w) w->setFocusPolicy(policy);
    }
    page_focus_.clear();
}

void HeadlineDesk::open_from_notice() {
    if (context_.show_window) context_.show_window();
    show_board();
    // Set only by a watched-word notice, so that notice opens the board already searching those
    // words.
    if (!notice_search_.empty()) board_->search_for(notice_search_);
}

void HeadlineDesk::search_board() {
    if (!board_shown()) show_board();
    board_->focus_search();
}

bool HeadlineDesk::eventFilter(QObject* watched, QEvent* event) {
    // A hidden board is not moved; show_board places it when it next shows.
    if (watched == &context_.main_browser &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) && board_->isVisible()) {
        place_board();
    }
    return QObject::eventFilter(watched, event);
}

void HeadlineDesk::place_board() { board_->setGeometry(context_.main_browser.geometry()); }

void HeadlineDesk::show_unread() {
    const int unread = service_->unread_count();
    tool_->setText(unread > 0 ? QString("새 기사 %1").arg(unread) : QString("새 기사"));
}

void HeadlineDesk::refreshed(const QMap<QString, int>& new_per_feed) {
    // The stories this refresh started; a feed's first answer is not news.
    const std::vector<Headline> fresh = service_->headlines_after(seen_id_);
    seen_id_ = std::max(seen_id_, service_->newest_id());
    if (new_per_feed.isEmpty()) return;
    const bool in_sight = context_.window_in_sight && context_.window_in_sight();
    const bool notices_on = board_->settings().notices;
    // One notice a refresh: the watched words' when they matched, else the papers'.
    std::vector<NewHeadline> news;
    for (const Headline& h : fresh) {
        // Only stories from feeds this refresh reported as having news are counted.
        if (new_per_feed.contains(QString::fromStdString(h.feed)))
            news.push_back({h.title, h.description});
    }
    if (const auto watched = watched_notice(board_->watched_words(), news, in_sight, notices_on)) {
        notice_search_ = WatchedWords::line(watched->words);
        if (context_.notify) context_.notify(watched->notice.title, watched->notice.text);
        return;
    }
    std::vector<PaperNews> papers;
    const auto followed = service_->followed();
    for (auto it = new_per_feed.cbegin(); it != new_per_feed.cend(); ++it) {
        std::string paper = it.key().toStdString();
        for (const FollowedFeed& feed : followed) {
            // Names a paper by its title when the followed feed has one, otherwise by its address.
            if (feed.address == paper && !feed.title.empty()) paper = feed.title;
        }
        papers.push_back({paper, it.value()});
    }
    const auto notice = headline_notice(std::move(papers), in_sight, notices_on);
    if (!notice) return;
    // A paper notice clears the saved search, so opening it shows the plain board.
    notice_search_.clear();
    if (context_.notify) context_.notify(notice->title, notice->text);
}

}  // namespace presslane
