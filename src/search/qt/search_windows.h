#pragma once

#include <memory>

#include <QPointer>

#include "search/qt/webmail_dialog.h"
#include "search/qt/portal_search_dialog.h"

class QWidget;

namespace presslane {

class Clock;
class Control;
class Dialogs;
class EventPump;
class WebBrowser;

// The main window's two search windows, which share one place above its status bar: each opens
// modally, is built anew for every opening, and unloads the other when it closes.
class SearchWindows {
public:
    // main_window, status_pane: the main window's outer frame and status bar; main_browser: its
    // main browser.
    SearchWindows(const Control& main_window, const Control& status_pane, WebBrowser& main_browser,
                  Dialogs& dialogs, EventPump& pump, const Clock& clock, QWidget* parent);
    ~SearchWindows();

    // PortalSearchButton: shows the portal search window modally and returns when it has closed.
    void open_portal_search();
    // MailSearchButton: shows the web-mail window modally and returns when it has closed.
    void open_webmail();

    // The window that is open now, or nullptr.
    PortalSearchDialog* portal_search() const { return portal_search_; }
    WebmailDialog* webmail() const { return webmail_; }

private:
    const Control& main_window_;
    const Control& status_pane_;
    WebBrowser& main_browser_;
    Dialogs& dialogs_;
    EventPump& pump_;
    const Clock& clock_;
    QPointer<QWidget> parent_;
    QPointer<PortalSearchDialog> portal_search_;
    QPointer<WebmailDialog> webmail_;
    // Lets an opening call tell, after its modal loop, whether this owner still exists.
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

}  // namespace presslane
