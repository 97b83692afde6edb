#pragma once

#include <filesystem>
#include <memory>

#include "browse/browser_host.h"
#include "browse/main_controls.h"
#include "shell/layout.h"

namespace presslane {

class CatalogueControls;
class Clock;
class Dialogs;
class EventPump;
class ProgressBar;
class Screen;
class Shell;

// The main window: its load sequence, activation, clock, layout and saved geometry, and the close
// sequence that ends the program.
class MainController final : private BrowserHost::Window {
public:
    struct Ports {
        Dialogs& dialogs;
        EventPump& pump;
        Clock& clock;
        Shell& shell;
        Screen& screen;
    };
    // The window system's side of the main window.
    struct Frame {
        virtual void show_window() = 0;
        // Asks the window to close: runs unload.
        virtual void close_window() = 0;
        virtual void maximise_window() = 0;
        // Closes the program's other top-level windows (at most eleven).
        virtual void close_program_windows() = 0;

    protected:
        ~Frame() = default;
    };
    // Steps of the load, activation and close sequences that other features own.
    struct Steps {
        virtual void add_tray_icon() = 0;
        virtual void remove_tray_icon() = 0;
        // Closes the databases the program keeps open while it runs (the headline store), so
        // that they leave no journal behind: the process then ends without destructors.
        virtual void close_stores() = 0;
        virtual void load_bookmark_titles() = 0;
        virtual void load_verified_radio() = 0;
        virtual void load_my_radio() = 0;
        virtual void radio_on() = 0;
        virtual void version_check() = 0;

    protected:
        ~Steps() = default;
    };
    struct Peers {
        Frame& frame;
        Steps& steps;
        BrowserHost::Popups& popups;
        BrowserHost::Articles& articles;
    };

    MainController(BrowserHost::Browsers browsers, const MainControls& controls,
                   const CatalogueControls& catalogue, ProgressBar& progress, Ports ports,
                   std::filesystem::path app_folder, BrowserHost::Addresses addresses, Peers peers);

    void load();
    void activate();
    // The close sequence: runs once on every route (close box, a close request from another
    // program, the exit command, the session ending), saves the geometry, closes the stores and
    // ends the process.
    void unload();
    void resize();
    void tick_clock();
    void exit_program();

    // Restores the main window's saved position and size from "lane_desk_x_y_setting.res" (the
    // default or the repair geometry when the line is missing or damaged, see geometry::restore).
    void call_width();
    // Saves the main window's position and size, in twips, to "lane_desk_x_y_setting.res".
    void save_width();
    void install_menu() override;
    void layout_main_window();
    void toggle_view();           // WideViewTool, the extras menu
    void toggle_menu_position();  // MenuPositionTool, the extras menu
    void anchor_media_pane() override;

    BrowserHost& host() { return host_; }
    const LayoutState& layout_state() const { return state_; }
    bool closing() const { return closing_; }

private:
    int read(MainControl control, int (Control::*property)() const) const;
    void maximise_window() override;

    const MainControls& controls_;
    const CatalogueControls& catalogue_;
    Ports ports_;
    std::filesystem::path folder_;
    Peers peers_;
    BrowserHost::Browsers browsers_;
    BrowserHost host_;
    LayoutState state_;
    bool closing_ = false;
};

}  // namespace presslane
