/*
 * SpecialPages runs the catalogue commands that need more than a fixed link, all in the main
 * browser, using the addresses and optional hooks it is given at construction. Several commands
 * first let pending events run through the pump before they navigate. The translation prompt asks
 * Yes or No, opens the gateway page or the paper itself, and then runs the install_menu hook.
 */
#include "browse/page_actions.h"

#include "browse/browser.h"
#include "browse/catalogue.h"
#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/percent_encode.h"

namespace presslane {

SpecialPages::SpecialPages(Browser& main_browser, Dialogs& dialogs, EventPump& pump,
                           Addresses addresses, Hooks hooks)
    : browser_(main_browser),
      dialogs_(dialogs),
      pump_(pump),
      addresses_(std::move(addresses)),
      hooks_(std::move(hooks)) {}

// An empty hook is skipped, so either Hooks member may be left unset.
void SpecialPages::call(const std::function<void()>& hook) {
    if (hook) hook();
}

std::string SpecialPages::translated(const std::string& paper) const {
    // The percent-encoded paper address is appended to the gateway address as it stands, with no
    // separator added.
    return addresses_.translation_gateway + percent_encode(paper);
}

void SpecialPages::translation_prompt(const catalogue::Item& entry) {
    pump_.process_pending();
    // A null prompt is shown as empty text, and the install_menu hook runs after the navigation
    // whichever answer was given.
    const bool yes =
        dialogs_.ask_yes_no("번역하여 보시겠습니까?", entry.prompt ? entry.prompt : "");
    browser_.navigate(yes ? translated(entry.target) : std::string(entry.target));
    call(hooks_.install_menu);
}

void SpecialPages::open_all_newspapers() {
    pump_.process_pending();
    call(hooks_.show_progress_window);
    browser_.navigate(addresses_.all_newspapers);
}

void SpecialPages::show_home_page() { browser_.navigate(addresses_.home_page); }

void SpecialPages::open_ranking() { browser_.navigate(addresses_.ranking); }

void SpecialPages::open_breaking_news() { browser_.navigate(addresses_.breaking_news); }

void SpecialPages::search_articles() {
    pump_.process_pending();
    browser_.navigate(addresses_.article_search);
}

}  // namespace presslane
