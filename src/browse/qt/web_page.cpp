#include "browse/qt/web_page.h"

#include <string>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include "browse/qt/page_dialog.h"

namespace presslane {

namespace {

// What a popup window is given when its page asks for no particular size.
constexpr int kPopupWidth = 800;
constexpr int kPopupHeight = 600;

// The engine asks its question before a page is left as a confirm() of this text, in the context
// its translation uses.
QString engine_leave_question() {
    return QCoreApplication::translate(
        "QWebEnginePage",
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

}  // namespace

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

WebPage* WebPage::open_in_own_window(QWebEngineProfile* profile, const QRect& geometry) {
    auto* window = new QWebEngineView;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(kPopupWidth, kPopupHeight);
    if (!geometry.isEmpty()) window->setGeometry(geometry);
    // The popup must share its opener's profile, or the engine refuses to hand it over.
    auto* page = new WebPage(profile, window);
    window->setPage(page);
    connect(page, &QWebEnginePage::titleChanged, window, &QWidget::setWindowTitle);
    connect(page, &QWebEnginePage::geometryChangeRequested, window,
            [window](const QRect& requested) {
                if (!requested.isEmpty()) window->setGeometry(requested);
            });
    // window.close() from the popup's own script closes (and so deletes) its window.
    connect(page, &QWebEnginePage::windowCloseRequested, window, &QWidget::close);
    // A window closed while its page waits for a dialog's answer must outlive that wait.
    window->installEventFilter(page);
    window->show();
    return page;
}

bool WebPage::take_user_input(qint64 ms) {
    const bool recent = since_input_.isValid() && since_input_.elapsed() <= ms;
    since_input_.invalidate();
    return recent;
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    // A copy: the handler may replace itself while it runs.
    if (auto handler = on_navigation_request) handler(url);
    return true;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                       int line, const QString& source) {
    // The base class writes script errors and warnings to the terminal through the "js" logging
    // category; pages are noisy, and a silent browser keeps all of it to itself.
    if (!silent_) QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
}

}  // namespace presslane

namespace presslane {

void WebPage::javaScriptAlert(const QUrl& origin, const QString& message) {
    run_dialog(PageDialogs::Kind::Alert, origin, message, QString(), nullptr);
}

bool WebPage::javaScriptConfirm(const QUrl& origin, const QString& message) {
    if (message == engine_leave_question()) {
        return run_dialog(PageDialogs::Kind::Leave, origin,
                          QString::fromUtf8(page_dialog_text::kLeave), QString(), nullptr);
    }
    return run_dialog(PageDialogs::Kind::Confirm, origin, message, QString(), nullptr);
}

bool WebPage::javaScriptPrompt(const QUrl& origin, const QString& message,
                               const QString& default_value, QString* result) {
    return run_dialog(PageDialogs::Kind::Prompt, origin, message, default_value, result);
}

// The engine asks synchronously, and the page's script waits for the answer: the wait lets every
// window event run, so the reader may type another address, use the menus or close the program
// meanwhile (the close sequence ends the process from inside this wait). The page may be asked to
// go elsewhere during the wait; that waits in turn until the engine has this answer.
bool WebPage::run_dialog(PageDialogs::Kind kind, const QUrl& origin, const QString& message,
                         const QString& default_value, QString* result) {
    QWebEngineView* view = QWebEngineView::forPage(this);
    const bool visible = view && !dialog_ && view->isVisibleTo(view->window());
    const PageDialogs::Decision decision = dialogs_.request(kind, document_key(), visible);
    if (!decision.show) return decision.answer;

    QPointer<WebPage> self(this);
    QPointer<QWebEngineView> shown_in(view);
    QEventLoop loop;
    bool accepted = false;
    auto* dialog = new PageDialog(
        view, kind, QString::fromStdString(PageDialogs::title(origin.host().toStdString())),
        message, default_value, decision.offer_stop);
    dialog_ = dialog;
    connect(dialog, &PageDialog::answered, &loop, [&accepted, &loop](bool ok) {
        accepted = ok;
        loop.quit();
    });
    connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (!self) return false;
    if (dialog_) {
        dialogs_.answered(dialog_->stop_chosen());
        if (result && accepted) *result = dialog_->text();
        // The keyboard goes back to the page only when the dialog had it.
        const bool had_focus = dialog_->isAncestorOf(QApplication::focusWidget());
        dialog_->hide();
        dialog_->deleteLater();
        if (had_focus && shown_in) shown_in->setFocus();
    }
    dialog_ = nullptr;
    // Runs once the engine has the answer, which it takes as soon as this returns.
    for (auto& step : std::exchange(after_dialog_, {})) QTimer::singleShot(0, this, step);
    return accepted;
}

// The engine stamps the current history entry with the time of every navigation it commits (a
// reload and a move within the page included); until the next commit the document that asks is
// still the one shown, however soon after a new load was asked for.
std::string WebPage::document_key() const {
    const QWebEngineHistoryItem item = history()->currentItem();
    return QString::number(history()->currentItemIndex()).toStdString() + '|' +
           std::to_string(item.lastVisited().toMSecsSinceEpoch()) + '|' +
           item.url().toString().toStdString();
}

void WebPage::leave_dialog(std::function<void()> step) {
    if (!dialog_) {
        step();
        return;
    }
    dialogs_.reader_left();
    after_dialog_.push_back(std::move(step));
    dialog_->dismiss();
}

bool WebPage::eventFilter(QObject* watched, QEvent* event) {
    // A popup's own window: closed while its page waits for an answer, it hides and closes (and so
    // goes) once the engine has the answer.
    if (event->type() == QEvent::Close && dialog_ && watched == QWebEngineView::forPage(this)) {
        auto* window = static_cast<QWidget*>(watched);
        event->ignore();
        window->hide();
        leave_dialog([window] { window->close(); });
        return true;
    }
    return QWebEnginePage::eventFilter(watched, event);
}

}  // namespace presslane
