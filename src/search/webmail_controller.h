#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "browse/browser.h"
#include "search/webmail_controls.h"

namespace presslane {

class Browser;
class Clock;
class Control;
class Dialogs;
class EventPump;
class ItemList;

// The web-mail window: its logos open the mail services' pages in the main browser, and its
// login box types the id and password into the fields of one portal's login page there. The
// providers are ProviderChoice's entries, set through the ItemList. Nothing typed is kept beyond
// the window's boxes.
class WebmailController {
public:
    static constexpr const char* kCaption = "프레스레인 메일검색";
    static constexpr int kLeftOffset = 3230;
    static constexpr int kEnterKey = 13;
    static constexpr float kLoginWaitSeconds = 30.0f;
    static constexpr const char* kNoFieldsText =
        "로그인 페이지에 아이디와 암호 입력란이 나타나지 않아 입력하지 못했습니다.\r\n\r\n잠시 후 "
        "다시 시도하시거나 페이지에 직접 입력해 주십시요";
    static constexpr const char* kNotSecureText =
        "보안 연결(https)이 아닌 로그인 페이지에는 아이디와 암호를 넣지 않습니다.\r\n\r\n"
        "페이지에 직접 입력해 주십시요";
    static const std::array<const char*, 11> kProviders;

    struct Ports {
        Browser& main_browser;  // the main window's browser
        Dialogs& dialogs;
        EventPump& pump;
        const Clock& clock;
    };
    struct Sites {
        // Only a page of its origin is ever filled, and only when it is an https page.
        std::string login_page;
        std::vector<std::string> provider_pages;  // in the order of kProviders
        // How long the waiting login waits for the login page's fields.
        float login_wait_seconds = kLoginWaitSeconds;
    };
    static Sites default_sites();

    // main_window, status_pane: the main window's outer frame and status bar, which the window sits
    // above.
    WebmailController(Controls<WebmailControl> controls, ItemList& providers,
                      const Control& main_window, const Control& status_pane, Ports ports,
                      std::function<void()> focus_id, Sites sites = default_sites());

    // Places the window above the main window's status bar.
    void load();
    // Lists the providers, selects the first and puts the focus in the id box.
    void activate();
    // Quick login: opens the login page, and fills the page displayed now only when it is the
    // login page already. A login page that is not https is never filled; the user is told.
    void quick_login();
    void password_key_press(int key_ascii);
    // Waiting login: opens the login page and fills it once its fields are there, letting window
    // events run meanwhile; tells the user when they have not appeared within the wait, and at
    // once when the login page is not https.
    void waiting_login();
    // A logo: opens the page of provider (in the order of kProviders) in the main browser.
    void open_provider(std::size_t provider);
    // Runs once, on the first close by any route; a waiting login stops at its next look.
    void unload();

private:
    std::vector<FormField> fields() const;
    bool fill_login_page();
    void tell_not_secure();
    bool wait_and_fill();

    Controls<WebmailControl> controls_;
    ItemList& providers_;
    const Control& main_window_;
    const Control& status_pane_;
    Ports ports_;
    std::function<void()> focus_id_;
    Sites sites_;
    bool secure_login_ = false;
    bool waiting_ = false;
    bool unloaded_ = false;
};

}  // namespace presslane
