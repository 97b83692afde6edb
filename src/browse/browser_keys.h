#pragma once

#include <string>

namespace presslane {

class Browser;
class BrowserHost;
class Dialogs;
class PageZoom;

// The find bar's count of the matches of what it finds: "3/10", or that there is none.
std::string find_count_text(int active, int total);

// The commands of the main window's keys that act on its browsers: the active browser, the
// find bar, the page's size and the key help. Which key runs which is the main window's command
// table; back, forward and print run the very handlers of their pictures.
class BrowserKeys {
public:
    // The main window around the browsers.
    struct Window {
        // The address box takes the keyboard with its text selected.
        virtual void focus_address() = 0;
        // The first category label of the catalogue row shown, and the menu bar, take the
        // keyboard.
        virtual void focus_catalogue() = 0;
        virtual void focus_menu_bar() = 0;
        // The find bar: shown over this browser with its text selected, and hidden.
        virtual bool find_shown() const = 0;
        virtual void show_find(Browser& browser) = 0;
        virtual void hide_find() = 0;
        // The reading view of this browser's page, or the page again when it shows one.
        virtual void toggle_reading_view(Browser& browser) = 0;
        // The board of the followed papers' headlines, shown or hidden.
        virtual void toggle_headlines() = 0;
        // The board of headlines shown with the keyboard in its search box.
        virtual void search_headlines() = 0;

    protected:
        ~Window() = default;
    };

    // help_text: the key help, as the command table writes it.
    BrowserKeys(BrowserHost& host, Window& window, PageZoom& zoom, Dialogs& dialogs,
                std::string help_text);

    void reload();
    // Esc first closes what it opened last: the find bar; else the page stops loading.
    void stop();
    void focus_address();
    void find();
    void zoom_in();
    void zoom_out();
    void zoom_reset();
    void reading_view();
    void help();
    void focus_catalogue();
    void focus_menu_bar();
    void headlines();
    void search_headlines();
    // Ctrl with the mouse wheel over a page: a step per notch, up larger.
    void zoom_wheel(int notches);
    // A browser of the main window moved to another address: it shows that site's size.
    void address_changed(Browser& browser);

    static constexpr const char* kHelpTitle = "단축키 도움말";
    // What the key help says after the commands' own lines: the keys no command owns.
    static constexpr const char* kHelpFooter =
        "Ctrl+마우스 휠 : 화면 확대/축소\n"
        "분류에서 Left, Right : 옆 분류로, Enter, Down : 분류 메뉴 열기\n"
        "메뉴에서 Up, Down : 사이트 고르기, Enter : 사이트 열기, Esc : 메뉴 닫기\n"
        "Tab, Shift+Tab : 다음, 앞 단추로, Space, Enter : 단추 누르기\n"
        "창에서 Enter : 기본 단추(굵은 테두리) 누르기, Esc : 취소하고 닫기\n"
        "북마크 목록에서 Enter : 고른 사이트 열기\n";

private:
    void zoom(int direction);

    BrowserHost& host_;
    Window& window_;
    PageZoom& zoom_;
    Dialogs& dialogs_;
    std::string help_text_;
};

}  // namespace presslane
