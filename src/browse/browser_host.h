#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "browse/browser.h"
#include "browse/main_controls.h"

namespace presslane {

class Dialogs;
class EventPump;
class ProgressBar;
struct SettingsRecord;

// The browser host of the main window: the three browsers and which of them is active, the start
// page, the address box, back and forward, the category toolbar, the page tools and the caption
// and progress display. Handlers are named after the control and event that run them; each lets
// window events run where noted, so another handler may run in the middle of it.
class BrowserHost {
public:
    struct Browsers {
        Browser& main_browser;   // main browser
        Browser& scrap_preview;  // scrapbook preview
        Browser& popup_sink;     // never shown: visit counter and popup sink
    };
    struct Addresses {
        std::string version;             // "4.47"
        std::string domain;              // product web domain shown in the caption
        std::string default_start_page;  // written to a new settings file
        std::string visit_counter;
    };
    // What the host asks of the rest of the main window.
    struct Window {
        virtual void install_menu() = 0;
        virtual void maximise_window() = 0;
        // The media pane opens at its anchor for the current bar position.
        virtual void anchor_media_pane() = 0;

    protected:
        ~Window() = default;
    };
    // Popup blocking, toggled by the toolbar's seventh button.
    struct Popups {
        // The popup flag of the settings line.
        virtual void set_from_settings(const SettingsRecord& settings) = 0;
        virtual void toggle_popups() = 0;

    protected:
        ~Popups() = default;
    };
    // The scrapbook pane and the windows the article tools open.
    struct Articles {
        virtual void reload_scrapbook() = 0;
        virtual void open_bookmarks() = 0;
        virtual void open_mail() = 0;
        virtual void open_scrap() = 0;

    protected:
        ~Articles() = default;
    };

    BrowserHost(Browsers browsers, const MainControls& controls, ProgressBar& progress,
                Dialogs& dialogs, EventPump& pump, std::filesystem::path app_folder,
                Addresses addresses, Window& window, Popups& popups, Articles& articles);

    // Loads the start page from the settings file (creating it with the default line when it is
    // missing), hits the visit counter and sets the popup state.
    void load_start_page();

    // Events of MainBrowser.
    void page_progress(int progress, int progress_max);
    void title_change();
    void before_navigate();
    void document_complete();
    void page_mouse_over();

    // Address box: Enter navigates exactly what was typed; a pick from the list opens the last
    // bookmark of the chosen title.
    void enter_address(const std::string& typed);
    void pick_bookmark(const std::string& title);

    void go_back();
    void go_forward();
    // The bookmarks window.
    void open_bookmarks();
    // The toolbar's buttons, left to right: the start page's pane, the newspaper, magazine,
    // working-life and entertainment panes, the scrapbook pane and popup blocking.
    void show_start_page();
    void show_newspapers();
    void show_magazines();
    void show_working_life();
    void show_entertainment();
    void show_scrapbook();
    void toggle_popups();
    // The page being read as the start page.
    void set_start_page();
    // The article tools: the mail window, the printer (the page maximised first) and the scrap
    // dialog.
    void mail_article();
    void print_article();
    void scrap_article();
    // The media channel button: its tip on a move, the media pane on a click.
    void show_media_tip();
    void open_media_pane();
    // The "http://" notice over the address box hides for good once the pointer touches it.
    void hide_address_notice();
    // The favourites-folder message for this user and system drive ("C:\" and the like).
    void show_favourites_folder(const std::string& user_name, const std::string& system_directory);

    // False while MainBrowser is the active browser, true while the scrapbook pane is shown.
    bool scrap_view() const { return scrap_view_; }
    void set_scrap_view(bool shown) { scrap_view_ = shown; }
    Browser& active_browser();

    // The window caption for the current page of MainBrowser.
    std::string caption() const;

private:
    // Field 1 of the settings file's first line with NUL characters removed.
    std::string configured_start_page() const;
    void show_pane(MainControl pane);
    // A pane of the category row over MainBrowser, the scrapbook hidden.
    void show_browser_pane(MainControl pane);
    void set_visible(MainControl control, bool visible);

    Browsers browsers_;
    const MainControls& controls_;
    ProgressBar& progress_;
    Dialogs& dialogs_;
    EventPump& pump_;
    std::filesystem::path folder_;
    Addresses addresses_;
    Window& window_;
    Popups& popups_;
    Articles& articles_;
    bool scrap_view_ = false;
};

// StatusLabel's text for a progress event, or nothing when the label keeps its text: the percentage
// rounded half to even followed by " /100 %", or "완료" from 100 % on.
std::optional<std::string> progress_text(int progress, int progress_max);

// True when the address contains "orvale" in any letter case, or is an all-newspapers page of the
// product server (the collected newspaper pages).
bool is_collected_page(const std::string& address);

}  // namespace presslane
