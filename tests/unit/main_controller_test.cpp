/*
 * Drives MainController against fake controls, ports and peers, covering the start and close
 * sequences, the saved window geometry, the exit question, the layout toggles and the clock. The
 * fixture builds the controller lazily, so a test can write the geometry file or size the controls
 * first. The peers' show hook snapshots what the window looked like at the moment it was shown.
 * Their close hook calls unload() again, so a re-entrant close request can be exercised; log keeps
 * the peers' calls in order.
 */
#include "shell/main_controller.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/record_file.h"
#include "fakes/fake_main_window.h"
#include "fakes/fake_platform.h"
#include "fakes/temp_dir.h"

namespace presslane {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // The pump takes the clock, which is declared before it and so is built first.
    MainWindowTest() : pump(clock) {
        // The snapshot is taken inside the show callback because the load sequence keeps changing
        // controls after showing, and hides the media pane at its end.
        peers.on_show = [this] {
            shown_geometry = {w[MainControl::MainWindow].x, w[MainControl::MainWindow].y,
                              w[MainControl::MainWindow].w, w[MainControl::MainWindow].h};
            media_pane_shown_at_show = w[MainControl::MediaPane].shown;
        };
        peers.on_close = [this] { window().unload(); };
    }
    // Built on first use and then reused, so files and control sizes set up earlier in a test are
    // what the constructor sees.
    MainController& window() {
        if (!window_) {
            window_ = std::make_unique<MainController>(
                BrowserHost::Browsers{w.wb1, w.wb2, w.wb3}, w.controls, w.catalogue.controls,
                w.progress, MainController::Ports{dialogs, pump, clock, shell, screen}, dir.path(),
                BrowserHost::Addresses{"4.47", "www.example.kr", "http://start/", "http://count/"},
                peers.peers());
        }
        return *window_;
    }
    // Reads raw bytes so the CRLF ending can be compared exactly; a file that does not exist gives
    // an empty string.
    std::string geometry_bytes() const {
        std::ifstream in(dir.path() / "lane_desk_x_y_setting.res", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TempDir dir;
    FakeClock clock;
    FakeEventPump pump;
    FakeDialogs dialogs;
    FakeShell shell;
    FakeScreen screen;
    FakeMainWindowControls w;
    FakeMainWindowPeers peers;
    std::vector<std::string>& log = peers.log;
    Rect shown_geometry;
    bool media_pane_shown_at_show = false;
    // Declared last, so it is destroyed before the fakes and the folder it refers to.
    std::unique_ptr<MainController> window_;
};

TEST_F(MainWindowTest, LoadSequenceRunsItsStepsInOrder) {
    window().load();
    EXPECT_EQ(log, (std::vector<std::string>{"tray", "popup:0", "show", "bookmark titles",
                                             "verified_radio", "my_radio", "radio_on"}));
    EXPECT_EQ(w.wb1.navigations, (std::vector<std::string>{"about: blank", "http://start/"}));
    EXPECT_EQ(w.wb2.navigations, std::vector<std::string>{"about: blank"});
    EXPECT_EQ(window().layout_state().menu_position, BarPosition::Down);
    EXPECT_EQ(window().layout_state().view_mode, ViewMode::Normal);
    EXPECT_FALSE(window().host().scrap_view());
    // The geometry is restored before the window is shown; the media pane hides at the end.
    EXPECT_EQ(shown_geometry, (Rect{3200, 0, 28800 - 3200, 15600 - 380}));
    EXPECT_TRUE(media_pane_shown_at_show);
    EXPECT_FALSE(w[MainControl::MediaPane].shown);
}

TEST_F(MainWindowTest, CloseSequenceSavesGeometryOnceAndEndsTheProcess) {
    window().load();
    // Negative and oversized values are set on purpose; the saved record keeps them exactly as
    // they are.
    w[MainControl::MainWindow].x = -60;
    w[MainControl::MainWindow].y = -60;
    w[MainControl::MainWindow].w = 28920;
    w[MainControl::MainWindow].h = 15720;
    log.clear();
    // A close request arriving while the geometry is saved must not start a second sequence.
    pump.on_event = [this] { window().unload(); };
    // unload() ends by throwing ProcessEnded, so the test can check the state left behind
    // afterwards.
    EXPECT_THROW(window().unload(), ProcessEnded);
    EXPECT_EQ(geometry_bytes(), "-60|-60|28920|15720\r\n");
    EXPECT_EQ(log, (std::vector<std::string>{"untray", "close_windows", "close_stores"}));
    EXPECT_TRUE(window().closing());
}

TEST_F(MainWindowTest, SavedGeometryComesBackAtTheNextStart) {
    // The record is written before the controller exists, so call_width() reads it on first
    // construction.
    RecordFile(dir.path() / "lane_desk_x_y_setting.res").append({"1500", "300", "15000", "9000"});
    window().call_width();
    EXPECT_EQ(w[MainControl::MainWindow].x, 1500);
    EXPECT_EQ(w[MainControl::MainWindow].y, 300);
    EXPECT_EQ(w[MainControl::MainWindow].w, 15000);
    EXPECT_EQ(w[MainControl::MainWindow].h, 9000);
}

TEST_F(MainWindowTest, ExitAsksAndDoesNothingOnNo) {
    window().load();
    dialogs.answers = {false};
    window().exit_program();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "프레스레인를 완전히 종료하시겠습니까?");
    EXPECT_EQ(dialogs.boxes[0].title, "종료확인");
    EXPECT_FALSE(window().closing());
    // The queued "no" was used by the first call; the second call throws ProcessEnded, and
    // closing() turns true.
    EXPECT_THROW(window().exit_program(), ProcessEnded);
    EXPECT_TRUE(window().closing());
}

TEST_F(MainWindowTest, TogglesRelayoutButLeaveTheMediaPaneWhereItIs) {
    w[MainControl::MainWindow].w = 18000;
    w[MainControl::MainWindow].h = 12000;
    window().resize();
    // With a height of 12000 the status pane sits at 1300 + 12000 - 2490 = 10810, and the anchored
    // media pane 3000 above it at 7810.
    EXPECT_EQ(w[MainControl::StatusPane].y, 1300 + 12000 - 2490);
    window().anchor_media_pane();
    const int pane_top = w[MainControl::MediaPane].y;
    EXPECT_EQ(pane_top, w[MainControl::StatusPane].y - 3000);

    window().toggle_menu_position();
    EXPECT_EQ(window().layout_state().menu_position, BarPosition::Up);
    // With the menu up, the status pane moves to 780 + 390 + 130 = 1300, while the media pane
    // keeps 7810 until it is anchored again, at 1300 + 390 = 1690.
    EXPECT_EQ(w[MainControl::StatusPane].y, 780 + 390 + 130);
    EXPECT_EQ(w[MainControl::MenuPositionTool].tip, "하단으로 메뉴 내리기");
    EXPECT_EQ(w[MainControl::MediaPane].y, pane_top);
    window().anchor_media_pane();
    EXPECT_EQ(w[MainControl::MediaPane].y, 780 + 390 + 130 + 390);

    window().toggle_view();
    EXPECT_EQ(window().layout_state().view_mode, ViewMode::Wide);
    EXPECT_EQ(w[MainControl::NewspapersPane].y, 0);
    EXPECT_EQ(w[MainControl::AddressPane].y, 120);
    // Toggling each setting a second time brings both states back to their starting values.
    window().toggle_view();
    window().toggle_menu_position();
    EXPECT_EQ(window().layout_state().view_mode, ViewMode::Normal);
    EXPECT_EQ(window().layout_state().menu_position, BarPosition::Down);
}

TEST_F(MainWindowTest, ClockShowsTheTimeAndInstallMenuReplacesIt) {
    clock.time = "오후 10:35:12";
    window().tick_clock();
    EXPECT_EQ(w[MainControl::ClockLabel].text, "오후 10:35:12");
    w[MainControl::MainWindow].w = 20000;
    window().install_menu();
    // The label's x is 20000 - 1095 - 300 = 18605.
    EXPECT_EQ(w[MainControl::ClockLabel].x, 20000 - 1095 - 300);
    window().activate();
    EXPECT_EQ(log.back(), "version_check");
}

}  // namespace
}  // namespace presslane
