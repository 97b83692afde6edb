/*
 * Builds the main window's test doubles: every control of the window and of the catalogue as
 * fakes, three fake browsers, and one object standing in for the peers that the main controller
 * and browser host call. The peers' calls become short words in a single log, so a test reads the
 * order of steps from one vector. on_show and on_close let a test act at the moment the window is
 * shown or closed.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "browse/catalogue.h"
#include "browse/catalogue_controls.h"
#include "browse/browser_host.h"
#include "browse/main_controls.h"
#include "common/settings_record.h"
#include "fake_browser.h"
#include "fake_clock.h"
#include "fake_controls.h"
#include "fake_dialogs.h"
#include "fake_event_pump.h"
#include "shell/main_controller.h"

namespace presslane {

// The catalogue's labels and menus as fakes, gathered the way the window gathers them.
struct FakeCatalogueControls {
    // `fakes` and `set` are declared before `controls`, so both exist and are filled when
    // register_all runs in the initialiser. Moving `controls` above them would hand it a set that
    // was not yet built.
    FakeCatalogueControls() : controls(register_all(set, fakes)) {}

    // std::map's operator[] makes a fresh fake for a name it has not seen, so a misspelt name
    // gives an untouched fake instead of an error.
    FakeControl& operator[](const std::string& name) { return fakes[name]; }

    std::map<std::string, FakeControl> fakes;
    ControlSet set;
    CatalogueControls controls;

private:
    static const ControlSet& register_all(ControlSet& set,
                                          std::map<std::string, FakeControl>& fakes) {
        // Each menu registers two fakes: its label and its menu control. std::map never moves
        // existing elements on insertion, so fakes already added keep their addresses while later
        // ones go in.
        for (const catalogue::Menu& m : catalogue::menus()) {
            const std::string label = catalogue::label_control(m);
            set.add(label, fakes[label]);
            const std::string menu = catalogue::menu_control(m);
            set.add(menu, fakes[menu]);
        }
        return set;
    }
};

// Every control of the main window as a fake, with the three browsers and the designed sizes of
// the panes the layout reads.
struct FakeMainWindowControls : FakeControls<MainControl> {
    // Gives nonzero sizes to the panes and controls the layout measures; every other fake keeps
    // its defaults.
    FakeMainWindowControls() {
        (*this)[MainControl::StartPagePane].h = 520;
        (*this)[MainControl::StatusPane].h = 390;
        (*this)[MainControl::ToolStripPane].w = 6615;
        (*this)[MainControl::MediaPane].w = 2535;
        (*this)[MainControl::MediaPane].h = 3000;
        (*this)[MainControl::MediaChannelButton].x = 45;
        (*this)[MainControl::ClockLabel].w = 1095;
    }

    FakeBrowser wb1, wb2, wb3;
    FakeProgressBar progress;
    FakeCatalogueControls catalogue;
};

// Every peer of the main window and its browser host, each call written to the log by name.
struct FakeMainWindowPeers final : MainController::Frame,
                                   MainController::Steps,
                                   BrowserHost::Window,
                                   BrowserHost::Popups,
                                   BrowserHost::Articles {
    // The word is logged before on_show runs, so the hook already finds "show" at the end of the
    // log.
    void show_window() override {
        log.push_back("show");
        if (on_show) on_show();
    }
    void close_window() override {
        log.push_back("close");
        if (on_close) on_close();
    }
    void maximise_window() override { log.push_back("maximise"); }
    void close_program_windows() override { log.push_back("close_windows"); }
    void add_tray_icon() override { log.push_back("tray"); }
    void remove_tray_icon() override { log.push_back("untray"); }
    void close_stores() override { log.push_back("close_stores"); }
    void load_bookmark_titles() override { log.push_back("bookmark titles"); }
    void load_verified_radio() override { log.push_back("verified_radio"); }
    void load_my_radio() override { log.push_back("my_radio"); }
    void radio_on() override { log.push_back("radio_on"); }
    void version_check() override { log.push_back("version_check"); }
    void install_menu() override { log.push_back("install_menu"); }
    void anchor_media_pane() override { log.push_back("anchor"); }
    // Logs "popup:" followed by the setting's value, or "popup:none" when the setting holds no
    // value.
    void set_from_settings(const SettingsRecord& settings) override {
        log.push_back(settings.popups ? "popup:" + *settings.popups : "popup:none");
    }
    void toggle_popups() override { log.push_back("toggle_popup"); }
    void reload_scrapbook() override { log.push_back("reload_scrapbook"); }
    void open_bookmarks() override { log.push_back("bookmarks"); }
    void open_mail() override { log.push_back("mail"); }
    void open_scrap() override { log.push_back("scrap"); }

    // Passes this one object for each of the four peer references.
    MainController::Peers peers() { return {*this, *this, *this, *this}; }

    std::vector<std::string> log;
    std::function<void()> on_show;
    std::function<void()> on_close;
};

}  // namespace presslane
