/*
 * Turns key commands into calls on the browser that BrowserHost reports active, or on the main
 * window's Window interface. Size commands go through PageZoom: a zoom key or wheel notch steps
 * the active browser's size for its current address, and address_changed applies the size stored
 * for a browser's new address.
 */
#include "browse/browser_keys.h"

#include "browse/browser_host.h"
#include "browse/page_zoom.h"
#include <utility>

#include "common/dialogs.h"

namespace presslane {

// A total of zero or below gives the no-match text whatever the active index is; otherwise both
// numbers are joined as given, so 3 of 10 reads "3/10".
std::string find_count_text(int active, int total) {
    if (total <= 0) return "찾는 말 없음";
    return std::to_string(active) + "/" + std::to_string(total);
}

BrowserKeys::BrowserKeys(BrowserHost& host, Window& window, PageZoom& zoom, Dialogs& dialogs,
                         std::string help_text)
    : host_(host),
      window_(window),
      zoom_(zoom),
      dialogs_(dialogs),
      help_text_(std::move(help_text)) {}

void BrowserKeys::reload() { host_.active_browser().reload(); }

// Esc closes the find bar when it is shown; only when it is not does the active browser stop
// loading.
void BrowserKeys::stop() {
    if (window_.find_shown()) {
        window_.hide_find();
    } else {
        host_.active_browser().stop();
    }
}

void BrowserKeys::focus_address() { window_.focus_address(); }

void BrowserKeys::find() { window_.show_find(host_.active_browser()); }

void BrowserKeys::zoom_in() { zoom(1); }

void BrowserKeys::zoom_out() { zoom(-1); }

void BrowserKeys::zoom_reset() { zoom(0); }

void BrowserKeys::reading_view() { window_.toggle_reading_view(host_.active_browser()); }

void BrowserKeys::help() { dialogs_.message(help_text_, kHelpTitle); }

void BrowserKeys::focus_catalogue() { window_.focus_catalogue(); }

void BrowserKeys::focus_menu_bar() { window_.focus_menu_bar(); }

void BrowserKeys::headlines() { window_.toggle_headlines(); }

void BrowserKeys::search_headlines() { window_.search_headlines(); }

// Positive notches zoom in once per notch and negative ones zoom out, so -2 makes two outward
// steps; 0 does nothing.
void BrowserKeys::zoom_wheel(int notches) {
    for (int i = 0; i < notches; ++i) zoom(1);
    for (int i = 0; i > notches; --i) zoom(-1);
}

void BrowserKeys::address_changed(Browser& browser) {
    browser.set_zoom(zoom_.percent_for(browser.location_url()));
}

// A direction of 1, -1 or 0 lets PageZoom work out the new percentage for the page's address, and
// that result is applied to the same browser.
void BrowserKeys::zoom(int direction) {
    Browser& browser = host_.active_browser();
    browser.set_zoom(zoom_.step(browser.location_url(), direction));
}

}  // namespace presslane
