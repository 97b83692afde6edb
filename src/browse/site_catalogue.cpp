/*
 * Carries out SiteCatalogue's menu, logo, banner and home-page actions using the controls, ports
 * and hooks given at construction. Menu visibility lives on the controls themselves. The only
 * state of its own is clicked_open_, the menu a click opened, so that a second click on that label
 * closes it. Logo and banner clicks first let pending events run and then send the main browser to
 * their target.
 */
#include "browse/site_catalogue.h"

#include "browse/browser.h"
#include "browse/catalogue.h"
#include "browse/catalogue_controls.h"
#include "browse/page_actions.h"
#include "common/event_pump.h"
#include "common/shell.h"

namespace presslane {

// For a label 100 wide and 40 high, x = 0 is outside but x = 100 is inside, and y = 0 and y = 40
// are both inside.
bool hover_shows(int x, int y, int width, int height) {
    return x > 0 && x <= width && y >= 0 && y <= height;
}

// Every other control gives an empty string, which banner_click takes as nothing to open.
std::string banner_target(MainControl picture) {
    switch (picture) {
        case MainControl::YonhapPicture:
            return "https://www.yna.co.kr/";
        case MainControl::OhmynewsPicture:
            return "https://www.ohmynews.com/";
        case MainControl::DaejaboPicture:
            return "https://www.jabo.co.kr/";
        default:
            return {};
    }
}

SiteCatalogue::SiteCatalogue(const CatalogueControls& controls, Ports ports, std::string home_page,
                             Hooks hooks)
    : controls_(controls),
      ports_(ports),
      home_page_(std::move(home_page)),
      hooks_(std::move(hooks)) {}

void SiteCatalogue::rest_on_label(std::size_t menu, int x, int y) {
    const Control& label = controls_.label(menu);
    Control& shown = controls_.menu(menu);
    const bool was_visible = shown.visible();
    // Visibility follows the pointer on each call, so resting outside the label hides the menu
    // even after a click opened it.
    shown.set_visible(hover_shows(x, y, label.width(), label.height()));
    // Opened by resting on the label: the next click keeps it open.
    if (!was_visible && menu == clicked_open_) clicked_open_ = kNone;
}

void SiteCatalogue::toggle_menu(std::size_t menu) {
    // Both tests are needed: a remembered menu that the pointer has since hidden is reopened here,
    // not closed.
    if (clicked_open_ == menu && controls_.menu(menu).visible()) {
        close_menu(menu);
        return;
    }
    open_menu(menu);
    clicked_open_ = menu;
}

void SiteCatalogue::open_menu(std::size_t menu) {
    // install_menu hides every menu first, so the requested one ends up the only one shown.
    if (hooks_.install_menu) hooks_.install_menu();
    controls_.menu(menu).set_visible(true);
}

void SiteCatalogue::close_menu(std::size_t menu) {
    controls_.menu(menu).set_visible(false);
    if (clicked_open_ == menu) clicked_open_ = kNone;
}

void SiteCatalogue::open_logo(int array, int member) {
    ports_.pump.process_pending();
    // A number with no catalogue entry gives null; nothing is navigated, but the menus are still
    // hidden below.
    const catalogue::Item* item = catalogue::entry(array, member);
    if (item != nullptr && item->prompt != nullptr) {
        // The prompt hides the menus itself once the page is chosen.
        ports_.special.translation_prompt(*item);
        return;
    }
    if (item != nullptr) ports_.main_browser.navigate(item->target);
    if (hooks_.install_menu) hooks_.install_menu();
}

void SiteCatalogue::banner_click(MainControl picture) {
    ports_.pump.process_pending();
    const std::string target = banner_target(picture);
    if (!target.empty()) ports_.main_browser.navigate(target);
}

// This goes to the desktop's default browser through the shell, not to the program's main browser.
void SiteCatalogue::open_home_page() { ports_.shell.open_in_default_browser(home_page_); }

}  // namespace presslane
