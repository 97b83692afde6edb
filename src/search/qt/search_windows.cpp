#include "search/qt/search_windows.h"

#include <memory>

#include "browse/qt/web_browser.h"
#include "search/qt/webmail_dialog.h"
#include "search/qt/portal_search_dialog.h"

namespace presslane {
namespace {

// Unloads a window that is still open: it closes (running its unload) and the call that opened
// it releases it once its modal loop has returned.
template <typename F>
void unload(const QPointer<F>& form) {
    if (form) form->reject();
}

// Runs a window modally and releases it; a parent that went meanwhile has released it already.
template <typename F>
void run(F* window) {
    QPointer<F> form(window);
    form->exec();
    delete form.data();
}

}  // namespace

SearchWindows::SearchWindows(const Control& main_window, const Control& status_pane,
                             WebBrowser& main_browser, Dialogs& dialogs, EventPump& pump,
                             const Clock& clock, QWidget* parent)
    : main_window_(main_window),
      status_pane_(status_pane),
      main_browser_(main_browser),
      dialogs_(dialogs),
      pump_(pump),
      clock_(clock),
      parent_(parent) {}

SearchWindows::~SearchWindows() {
    // A window still open closes; the call that opened it releases it when its loop returns.
    unload(portal_search_);
    unload(webmail_);
}

void SearchWindows::open_portal_search() {
    // Already open: a second click (from inside a wait of the window) brings it forward.
    if (portal_search_) {
        portal_search_->activateWindow();
        return;
    }
    const std::weak_ptr<void> alive = alive_;
    portal_search_ = new PortalSearchDialog(main_window_, status_pane_, main_browser_, pump_,
                                            PortalSearchController::default_sites(), parent_);
    run(portal_search_.data());
    if (!alive.expired()) unload(webmail_);
}

void SearchWindows::open_webmail() {
    if (webmail_) {
        webmail_->activateWindow();
        return;
    }
    webmail_ = new WebmailDialog(main_window_, status_pane_,
                                 WebmailController::Ports{main_browser_, dialogs_, pump_, clock_},
                                 WebmailController::default_sites(), parent_);
    const std::weak_ptr<void> alive = alive_;
    run(webmail_.data());
    if (!alive.expired()) unload(portal_search_);
}

}  // namespace presslane
