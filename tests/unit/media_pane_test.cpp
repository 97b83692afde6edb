/*
 * Tests MediaPaneController, the radio pane of the main window, against fake controls, player,
 * item list, network, browser and dialogs. Channels come from the own book radiobook.res, a second
 * record file written by verified(), and a list served by the fake network. An autoplay setting
 * file names the channel to start. The fixture builds the controller lazily so each test writes
 * its files first. One Peers object stands in for both the drag widget and the main window and
 * records every call it gets in events.
 */
#include "media/media_pane_controller.h"

#include <fstream>

#include <gtest/gtest.h>

#include "browse/main_controls.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#include "fakes/temp_dir.h"
#include "fakes/fake_media_player.h"

namespace presslane {
namespace {

// Binary mode keeps the CRLF endings unchanged; an existing file is truncated, which lets a loop
// rewrite the same file.
void write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

struct MediaPaneTest : ::testing::Test {
    // These starting values ("Media OFF", a hidden pane) are what tests compare against to show
    // that nothing played.
    MediaPaneTest() {
        media_pane.shown = false;
        status_label.text = "Media OFF";
        channel_choice.text = "my radio";
    }
    MediaPaneController& pane() {
        if (!pane_) {
            pane_ = std::make_unique<MediaPaneController>(
                window.controls,
                MediaPaneController::Ports{dialogs, pump, inet, player, items, browser}, dir.path(),
                MediaPaneController::Addresses{"http://srv/list", "http://srv/guide/"}, peers,
                peers);
        }
        return *pane_;
    }
    void book(const std::string& bytes) { write(dir.path() / "radiobook.res", bytes); }
    void verified(const std::string& bytes) { write(dir.path() / "radiobook2.res", bytes); }
    void autoplay(const std::string& bytes) {
        write(dir.path() / "lane_desk_setting_radio.res", bytes);
    }

    TempDir dir;
    FakeControls<MainControl> window;
    FakeControl& media_pane = window[MainControl::MediaPane];
    FakeControl& status_label = window[MainControl::StatusLabel];
    FakeControl& channel_choice = window[MainControl::ChannelChoice];
    FakeDialogs dialogs;
    FakeClock clock;
    // Declared after clock, so the clock it takes is already built.
    FakeEventPump pump{clock};
    FakeInet inet;
    FakeMediaPlayer player;
    FakeItemList items;
    FakeBrowser browser;
    // The pane's widget and the main window, each call written down.
    struct Peers final : MediaPaneController::Drag, MediaPaneController::Window {
        void begin_drag() override { events.push_back("drag"); }
        void end_drag() override { events.push_back("drop"); }
        ViewMode view_mode() const override { return mode; }
        void open_media_window() override { events.push_back("media settings"); }
        void open_settings() override { events.push_back("settings"); }
        ViewMode mode = ViewMode::Normal;
        std::vector<std::string> events;
    } peers;
    // An alias, so a test can switch the mode between presses.
    ViewMode& view_mode = peers.mode;
    std::vector<std::string>& events = peers.events;
    std::unique_ptr<MediaPaneController> pane_;
};

TEST_F(MediaPaneTest, StartUpListsVerifiedThenSeparatorThenOwnChannels) {
    // In both lists a blank line ends the listing, so V3 and M3 never appear; the "noname" line
    // has no separators and is skipped.
    inet.otherwise.body = "d|V1|http://v/1\r\nd|V2|http://v/2\r\n\r\nd|V3|http://v/3\r\n";
    book("d|M1|http://m/1\r\nnoname\r\nd|M2|http://m/2\r\n\r\nd|M3|http://m/3\r\n");
    // The stale entry must be gone, so loading clears the list before filling it.
    items.entries = {"stale"};
    pane().load_verified_radio();
    pane().load_my_radio();
    EXPECT_EQ(items.entries, (std::vector<std::string>{"V1", "V2", "------------", "M1", "M2"}));
}

TEST_F(MediaPaneTest, AutoPlayLooksOnlyInTheOwnBookAndTheLastLineWins) {
    verified("d|A|http://verified/a\r\n");
    // This scan opens every match for A in file order and does not stop at the blank line, unlike
    // the listing, so mine/a2 is the one left playing.
    book("d|A|http://mine/a\r\n\r\nd|B|http://mine/b\r\nd|A|http://mine/a2\r\n");
    autoplay("A\r\n");
    pane().radio_on();
    EXPECT_EQ(player.opened, (std::vector<std::string>{"http://mine/a", "http://mine/a2"}));
    EXPECT_EQ(status_label.text, "Media ON.. ( A )");
    EXPECT_TRUE(media_pane.shown);
    EXPECT_EQ(channel_choice.text, "A");
}

TEST_F(MediaPaneTest, AutoPlayWithoutAnOwnChannelPlaysNothing) {
    // The cases are no setting file, an empty line and a name that exists only in the verified
    // file; the same controller is reused across iterations.
    for (const char* setting : {"", "\r\n", "V\r\n"}) {
        verified("d|V|http://verified/v\r\n");
        if (*setting) autoplay(setting);
        pane().radio_on();
        EXPECT_TRUE(player.opened.empty()) << setting;
        EXPECT_EQ(status_label.text, "Media OFF");
        EXPECT_FALSE(media_pane.shown);
    }
    // The name from the last setting, V, is still put in the channel choice even though nothing
    // played.
    EXPECT_EQ(channel_choice.text, "V");
}

TEST_F(MediaPaneTest, ChoosingANameInBothListsPlaysTheVerifiedAddress) {
    book("d|A|http://mine/a\r\n");
    verified("d|A|http://verified/a\r\n");
    channel_choice.text = "A";
    pane().play_chosen_channel();
    // The own book is looked up first and the verified file second, so the verified address is
    // opened last and wins.
    EXPECT_EQ(player.opened, (std::vector<std::string>{"http://mine/a", "http://verified/a"}));
    EXPECT_EQ(status_label.text, "media ON... A");
    EXPECT_TRUE(media_pane.shown);
    // Each lookup sets two player switches, four calls in all, whether or not it finds a channel.
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"pos off", "track off", "pos off", "track off"}));
}

TEST_F(MediaPaneTest, ChoosingTheSeparatorPlaysNothingButSetsTheSwitches) {
    book("d|A|http://mine/a\r\n");
    channel_choice.text = "------------";
    pane().play_chosen_channel();
    EXPECT_TRUE(player.opened.empty());
    EXPECT_FALSE(media_pane.shown);
    // Nothing opens, but both lookups still ran and each set its two switches.
    EXPECT_EQ(player.calls.size(), 4u);
}

TEST_F(MediaPaneTest, LeftPressSetsTheGrabOffsetForTheViewMode) {
    struct Case {
        ViewMode mode;
        float x, y, gx, gy;
    };
    // In both modes the grab x is the press x plus 40; grab y is the press y minus 966 in Normal
    // and minus 200 in Wide.
    const Case cases[] = {{ViewMode::Normal, 100, 1500, 140, 534},
                          {ViewMode::Wide, 0, 500, 40, 300}};
    for (const auto& c : cases) {
        view_mode = c.mode;
        pane().player_mouse_down(MediaPlayer::kLeftButton, 0, c.x, c.y);
        EXPECT_FLOAT_EQ(pane().grab_x(), c.gx);
        EXPECT_FLOAT_EQ(pane().grab_y(), c.gy);
    }
    // A middle press neither records a drag nor moves the grab, which stays at the Wide value of
    // 40.
    pane().player_mouse_down(MediaPlayer::kMiddleButton, 0, 5, 5);
    EXPECT_FLOAT_EQ(pane().grab_x(), 40);
    pane().player_mouse_up(MediaPlayer::kLeftButton, 0, 0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"drag", "drag", "drop"}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MediaPaneTest, DropsMoveThePaneByTheGrabOffset) {
    view_mode = ViewMode::Wide;
    pane().player_mouse_down(MediaPlayer::kLeftButton, 0, 100, 500);  // grab 140, 300
    media_pane.x = 100;
    media_pane.y = 2000;
    // Top is 2000 + 400 - 300 = 2100.
    pane().drop_on_pane(30, 400);  // left 100 + 30 - 140 = -10, clamped
    EXPECT_EQ(media_pane.x, 0);
    EXPECT_EQ(media_pane.y, 2100);
    // Left is 0 + 500 - 140 = 360 and top is 2100 + 300 - 300 = 2100.
    pane().drop_on_pane(500, 300);
    EXPECT_EQ(media_pane.x, 360);
    EXPECT_EQ(media_pane.y, 2100);
    // Browser coordinates are used without adding the pane's position: 1000 - 140 = 860 and 5000 -
    // 300 = 4700.
    pane().drop_on_browser(1000, 5000);
    EXPECT_EQ(media_pane.x, 860);
    EXPECT_EQ(media_pane.y, 4700);
}

TEST_F(MediaPaneTest, DoubleClickTogglesFullScreenAndComesBackToFit) {
    player.size = 1;
    pane().toggle_full_screen();
    pane().toggle_full_screen();
    // Starting from size 1, two toggles make four size writes, and the player ends at the last one
    // written.
    EXPECT_EQ(player.sizes, (std::vector<int>{3, 1, 0, 4}));
    EXPECT_EQ(player.DisplaySize(), 4);
}

TEST_F(MediaPaneTest, RightPressShowsTheClipInformation) {
    player.author = "Station";
    player.rights = "(c)";
    pane().player_mouse_down(MediaPlayer::kRightButton, 0, 1, 1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "방송정보");
    // The clip field is empty because the fake has no clip name; a right press starts no drag.
    EXPECT_EQ(dialogs.boxes[0].text, "클립 :  \r\n\r\n만든이 :  Station\r\n\r\n저작권 :  (c)");
    EXPECT_TRUE(events.empty());
}

TEST_F(MediaPaneTest, ButtonsHideThePaneOpenTheGuideAndOpenTheWindows) {
    media_pane.shown = true;
    player.opened = {"http://playing"};
    pane().hide_pane();
    EXPECT_FALSE(media_pane.shown);
    // Hiding the pane leaves the player's opened list untouched.
    EXPECT_EQ(player.opened.size(), 1u);
    pane().show_radio_guide();
    EXPECT_EQ(browser.navigations, (std::vector<std::string>{"http://srv/guide/"}));
    pane().open_media_settings();
    pane().open_settings();
    EXPECT_EQ(events, (std::vector<std::string>{"media settings", "settings"}));
}

}  // namespace
}  // namespace presslane
