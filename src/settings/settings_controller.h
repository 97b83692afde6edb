#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "settings/settings_controls.h"

namespace presslane {

class AutoStart;
class Browser;
class CheckBox;
class Control;
class Dialogs;
class EventPump;
class ItemList;
class Screen;

// The settings dialog: the start page and popup default of "lane_desk_setting.res", the
// channel played at start ("lane_desk_setting_radio.res"), the start-up entry and the reset of
// the main window's size. It holds no state of its own beyond its controls and does not notify
// the main window: the files carry the settings.
class SettingsController {
public:
    static constexpr const char* kCurrentPageTip = " -> 첫페이지로 설정합니다";
    static constexpr const char* kBlankPage = "about: blank";
    static constexpr int kResetWidth = 14200;
    static constexpr int kResetHeightMargin = 500;

    struct Ports {
        ItemList& channel_items;
        CheckBox& popup_check;       // popup blocking from the start
        CheckBox& auto_start_check;  // start with the desktop session
        Dialogs& dialogs;
        EventPump& pump;
        Screen& screen;
        AutoStart& auto_start;
        const Browser& main_browser;  // the main browser: the page now shown
        Control& main_window;         // the main window's outer frame, twips
    };

    // What the home page, newspaper shop and newsstand buttons put into the start page.
    struct Addresses {
        std::string home_page;
        std::string newspaper_shop;
        std::string newsstand;
    };

    // program_path: the running program, as the start-up entry is to start it. close: closes
    // the window, which then runs unload.
    SettingsController(Controls<SettingsControl> controls, Ports ports, Addresses addresses,
                       std::filesystem::path app_folder, std::string program_path,
                       std::function<void()> close);

    // Fills the controls from the files and the start-up entry; an entry found is written again
    // with the running program's path.
    void load();
    // Lists the channel book's names in the auto-play choice.
    void load_channel_names();
    std::string read_key(const std::string& path);

    // Start-page buttons: they only replace the text of the start page box.
    void use_home_page();
    void use_newspaper_shop();
    void use_newsstand();
    void use_blank_page();
    void use_current_page();

    void ok();      // saves the start page and popup default, closes
    void cancel();  // closes without saving them
    void apply();   // saves them and stays open
    // The start-up entry follows the box at once, whatever OK or Cancel do later.
    void follow_auto_start_check();
    // Resets the main window to its default place and size and forgets the saved geometry.
    void reset_window_size();
    // The help picture on how to set up one's own media, and its X.
    void show_help();
    void hide_help();
    // Says that downloading the verified channels is not offered yet.
    void download_verified_channels();
    // Saves the channel choice; runs once, on the first close by any route.
    void unload();

private:
    void set_start_page(const std::string& address);
    // Writes the start page and popup default; tells the user and answers false when it cannot.
    bool save_settings();

    Controls<SettingsControl> controls_;
    Ports ports_;
    Addresses addresses_;
    std::filesystem::path folder_;
    std::string program_path_;
    std::function<void()> close_;
    bool unloaded_ = false;
};

}  // namespace presslane
