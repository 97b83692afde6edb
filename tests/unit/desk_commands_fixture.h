/*
 * Shared fixture for tests of the main window's commands: it builds the main controller, browser
 * host, keys, special pages, catalogue, media pane and media strip over fakes, and bundles them
 * into one MainCommandTargets. Tests give a command through run(), which calls that command's
 * handler with every target. Windows a command opens and calls to the window's peers are written
 * to one shared log, so a test reads them in the order they happened. Members are built in
 * declaration order, so each member handed to another's constructor is declared before it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browse/browser_host.h"
#include "browse/browser_keys.h"
#include "browse/page_actions.h"
#include "browse/page_zoom.h"
#include "browse/site_catalogue.h"
#include "fakes/fake_inet.h"
#include "fakes/fake_item_list.h"
#include "fakes/fake_main_window.h"
#include "fakes/fake_media_player.h"
#include "fakes/fake_platform.h"
#include "fakes/temp_dir.h"
#include "lane_desk/main_commands.h"
#include "media/media_controls.h"
#include "media/media_pane_controller.h"
#include "shell/main_controller.h"

namespace presslane {

// The main window's find bar, reading view and keyboard places, each call written down.
struct FakeKeysWindow final : BrowserKeys::Window {
    // Each call records a fixed word, so tests check which keyboard places were reached and in
    // what order.
    void focus_address() override { log.push_back("address"); }
    void focus_catalogue() override { log.push_back("catalogue"); }
    void focus_menu_bar() override { log.push_back("menu bar"); }
    void toggle_headlines() override { log.push_back("headlines"); }
    void search_headlines() override { log.push_back("search headlines"); }
    bool find_shown() const override { return find; }
    // Remembers which browser the find bar opened over; hide_find clears only the flag, not
    // find_over.
    void show_find(Browser& browser) override {
        find = true;
        find_over = &browser;
    }
    void hide_find() override { find = false; }
    // Keeps the last browser asked for; nothing here resets it.
    void toggle_reading_view(Browser& browser) override { reading_over = &browser; }
    Browser* reading_over = nullptr;
    bool find = false;
    Browser* find_over = nullptr;
    std::vector<std::string> log;
};

// Every collaborator the main window's commands reach, built on fakes the way the assembly builds
// them; run() gives a command as its menu item, picture or key does.
class DeskCommandsTest : public ::testing::Test {
protected:
    // host binds to main.host(), so main must be declared before it. windows is passed to the
    // media pane twice because it serves as both its window and its drag handler.
    DeskCommandsTest()
        : pump(clock),
          main({w.wb1, w.wb2, w.wb3}, w.controls, w.catalogue.controls, w.progress,
               {dialogs, pump, clock, shell, screen}, dir.path(),
               {"4.47", "www.example.kr", "https://news.example.kr/", "http://count.example.kr/"},
               peers.peers()),
          host(main.host()),
          zoom(dir.path()),
          keys(host, window, zoom, dialogs, key_help_text()),
          special(w.wb1, dialogs, pump,
                  {"http://gateway.test/translate?tl=ko&u=", "http://server.test/all.html",
                   "http://home.test/", "http://rank.test/", "http://flash.test/",
                   "http://search.test/"},
                  {[] {}, [] {}}),
          catalogue(w.catalogue.controls, {w.wb1, pump, shell, special}, "http://home.test/",
                    {[] {}}),
          media(w.controls, {dialogs, pump, inet, player, items, w.wb1}, dir.path(),
                {"http://srv/list", "http://srv/guide/"}, windows, windows),
          strip(player),
          targets{main, host, keys, catalogue, special, media, strip, windows, "reader", "C:\\"} {}

    // Looks up the command's entry and runs its handler with all the targets.
    void run(MainCommand command) { main_command(command).handler(targets); }

    // The windows the commands open, written to the main window's log.
    struct Windows final : MainWindows, MediaPaneController::Window, MediaPaneController::Drag {
        // Holds a reference to the log it is given, here peers.log, which must outlive it.
        explicit Windows(std::vector<std::string>& into) : log(into) {}
        void open_settings() override { log.push_back("settings"); }
        void open_about() override { log.push_back("about"); }
        void open_portal_search() override { log.push_back("portal search"); }
        void open_webmail() override { log.push_back("webmail"); }
        void import_feeds() override { log.push_back("import feeds"); }
        void export_feeds() override { log.push_back("export feeds"); }
        void import_bookmarks() override { log.push_back("import bookmarks"); }
        void export_bookmarks() override { log.push_back("export bookmarks"); }
        void export_scrapbook() override { log.push_back("export scrapbook"); }
        void make_backup() override { log.push_back("make backup"); }
        void restore_backup() override { log.push_back("restore backup"); }
        // Always reports the normal view, and drags do nothing.
        ViewMode view_mode() const override { return ViewMode::Normal; }
        void open_media_window() override { log.push_back("media settings"); }
        void begin_drag() override {}
        void end_drag() override {}
        std::vector<std::string>& log;
    };

    TempDir dir;
    FakeClock clock;
    FakeEventPump pump;
    FakeDialogs dialogs;
    FakeShell shell;
    FakeScreen screen;
    FakeMainWindowControls w;
    FakeMainWindowPeers peers;
    // An alias of peers.log, so window opens and peer calls land in one sequence.
    std::vector<std::string>& log = peers.log;
    Windows windows{peers.log};
    FakeInet inet;
    FakeMediaPlayer player;
    FakeItemList items;
    MainController main;
    BrowserHost& host;
    FakeKeysWindow window;
    PageZoom zoom;
    BrowserKeys keys;
    SpecialPages special;
    SiteCatalogue catalogue;
    MediaPaneController media;
    MediaControls strip;
    MainCommandTargets targets;
};

}  // namespace presslane
