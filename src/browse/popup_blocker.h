#pragma once

#include <string>

#include "browse/browser_host.h"
#include "common/control.h"

namespace presslane {

class Browser;
class Dialogs;
class EventPump;

// Popup blocking: while it is on, every window a page opens by itself loads into the hidden sink
// browser, so nothing opens on screen and the page's request still succeeds; a window the user
// asked for opens in the main browser. It starts off, is set at every start-page load and toggled
// by the toolbar's popup button; it is never saved.
class PopupBlocker final : public BrowserHost::Popups {
public:
    // popups_tool: the toolbar's popup button, whose caption shows the state.
    PopupBlocker(Browser& main, Browser& sink, Control& popups_tool, Dialogs& dialogs,
                 EventPump& pump);

    // Blocking goes on when the settings line asks for it (SettingsRecord::popups_blocked) and
    // stays on once it is on.
    void set_from_settings(const SettingsRecord& settings) override;
    void toggle_popups() override;
    // The browser that receives a new window's page, or nullptr to let it open normally.
    Browser* new_window_target(bool by_user);

    bool blocking() const { return blocking_; }

private:
    void set(bool block);

    Browser& main_;
    Browser& sink_;
    Control& popups_tool_;
    Dialogs& dialogs_;
    EventPump& pump_;
    bool blocking_ = false;
};

}  // namespace presslane
