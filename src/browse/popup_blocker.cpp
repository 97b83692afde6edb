/*
 * PopupBlocker keeps one flag, which set mirrors in the popup tool's caption. The settings can
 * only turn the flag on, and the toggle flips it and tells the user. new_window_target picks the
 * main or sink browser while blocking is on.
 */
#include "browse/popup_blocker.h"

#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/settings_record.h"

namespace presslane {

PopupBlocker::PopupBlocker(Browser& main, Browser& sink, Control& popups_tool, Dialogs& dialogs,
                           EventPump& pump)
    : main_(main), sink_(sink), popups_tool_(popups_tool), dialogs_(dialogs), pump_(pump) {}

void PopupBlocker::set(bool block) {
    blocking_ = block;
    popups_tool_.set_caption(block ? "팝업금지" : "팝업허용");
}

void PopupBlocker::set_from_settings(const SettingsRecord& settings) {
    set(blocking() || settings.popups_blocked());
}

void PopupBlocker::toggle_popups() {
    if (blocking()) {
        set(false);
        dialogs_.message("현재부터 광고(팝업)창이 뜨는것을 허용합니다", "팝업창 허용");
    } else {
        set(true);
        dialogs_.message("현재부터 광고(팝업)창이 뜨는것을 허용하지 않습니다", "팝업창 금지");
    }
}

Browser* PopupBlocker::new_window_target(bool by_user) {
    // Pending events run first, even when blocking is off and nullptr is returned.
    pump_.process_pending();
    if (!blocking()) return nullptr;
    return by_user ? &main_ : &sink_;
}

}  // namespace presslane
