/*
 * Tests MediaSettingsController, the dialog where the own radio book radiobook.res is added to,
 * browsed, played from and deleted from. The controller is a plain member built from fake controls
 * and ports. Each test prepares the book with set_book() and reads it back raw with book().
 * select() imitates picking a name in the channel choice. last_box() joins the latest message
 * box's text and title with a slash, or gives an empty string when none was shown. The media pane
 * and status label are standalone fakes, so playback effects are checked on them.
 */
#include "media/media_settings_controller.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fakes/fake_browser.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_control.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_platform.h"
#ifndef _WIN32
#include "fakes/file_size_limit.h"
#endif
#include "fakes/temp_dir.h"
#include "fakes/fake_media_player.h"

namespace presslane {
namespace {

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct MediaSettingsWindowTest : ::testing::Test {
    // The dialog starts at 9000 wide on a 24000-wide screen, and the panes start hidden, so load()
    // and select() can be seen to change them.
    MediaSettingsWindowTest() {
        dialog.w = 9000;
        screen.screen.width = 24000;
        boards_pane.shown = chosen_box.shown = media_pane.shown = false;
    }
    std::string book() const { return read(dir.path() / "radiobook.res"); }
    void set_book(const std::string& bytes) {
        std::ofstream(dir.path() / "radiobook.res", std::ios::binary) << bytes;
    }
    void select(const std::string& name) {
        choice.text = name;
        window.select_channel();
    }
    std::string last_box() const {
        // An empty string means no box was shown at all.
        return dialogs.boxes.empty() ? ""
                                     : dialogs.boxes.back().text + "/" + dialogs.boxes.back().title;
    }

    TempDir dir;
    FakeControls<MediaSettingsControl> controls;
    FakeControl& dialog = controls[MediaSettingsControl::MediaSettingsDialog];
    FakeControl& name_box = controls[MediaSettingsControl::NameBox];
    FakeControl& address_box = controls[MediaSettingsControl::AddressBox];
    FakeControl& chosen_box = controls[MediaSettingsControl::ChosenAddressBox];
    FakeControl& choice = controls[MediaSettingsControl::ChannelChoice];
    FakeControl& boards_pane = controls[MediaSettingsControl::BoardsPane];
    FakeControl media_pane, status_label;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeItemList items;
    FakeBrowser upper_board, lower_board, main_browser;
    FakeMediaPlayer player;
    FakeScreen screen;
    // Declared last so every fake it refers to is built before it; the braced ports follow the
    // Ports member order.
    MediaSettingsController window{
        controls.controls,
        {dialogs, pump, clock, items, upper_board, lower_board, main_browser, player, media_pane,
         status_label, screen},
        dir.path(),
        {"about:ready", "http://srv/b2", "http://srv/b1", "http://portal/search"}};
};

TEST_F(MediaSettingsWindowTest, OpeningLoadsBoardsListsChannelsAndCentresTheWindow) {
    // Here the blank line does not end the listing; both A and B are listed.
    set_book("d|A|x\r\n\r\nd|B|y\r\n");
    window.load();
    EXPECT_EQ(upper_board.navigations, (std::vector<std::string>{"about:ready", "http://srv/b2"}));
    EXPECT_EQ(lower_board.navigations, (std::vector<std::string>{"about:ready", "http://srv/b1"}));
    EXPECT_EQ(items.entries, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(boards_pane.shown);
    EXPECT_EQ(dialog.w, 11220);
    // Load widens the dialog to 11220 and centres it: 12000 - 5610 = 6390.
    EXPECT_EQ(dialog.x, 24000 / 2 - 11220 / 2);
}

TEST_F(MediaSettingsWindowTest, OnlyTheFirstActivationFocusesTheBoard) {
    window.load();
    window.activate();
    EXPECT_EQ(upper_board.focus_requests, 1);
    // The window becomes active again when a message box closes.
    window.add();
    window.activate();
    EXPECT_EQ(upper_board.focus_requests, 1);
    EXPECT_EQ(lower_board.focus_requests, 0);
}

TEST_F(MediaSettingsWindowTest, AddingChecksBothBoxesAndAlwaysClearsThem) {
    struct Case {
        const char* name;
        const char* address;
        const char* box;
        const char* book;
    };
    const Case cases[] = {
        {"", "x", "방송국 이름을 입력해주세요/알림", ""},
        {"A", "", "저장될 방송국 주소를 입력해주세요/알림", ""},
        {"A", "x", "A 주소를 나만의 라디오 방송국에 저장하였습니다/saved", "2026-12-09|A|x\r\n"},
        {" ", "a|b", "  주소를 나만의 라디오 방송국에 저장하였습니다/saved",
         "2026-12-09|A|x\r\n2026-12-09| |a%7Cb\r\n"},
    };
    for (const auto& c : cases) {
        name_box.text = c.name;
        address_box.text = c.address;
        chosen_box.shown = true;
        chosen_box.text = "old";
        window.add();
        EXPECT_EQ(last_box(), c.box);
        EXPECT_EQ(book(), c.book);
        // Every case, refused or saved, empties all three boxes and hides the chosen box.
        EXPECT_EQ(name_box.text + address_box.text + chosen_box.text, "");
        EXPECT_FALSE(chosen_box.shown);
    }
    EXPECT_EQ(items.entries, (std::vector<std::string>{"A", " "}));
}

TEST_F(MediaSettingsWindowTest, SelectingTakesTheLastMatchAndPlaysTheEditedAddress) {
    set_book("d|A|first\r\nd|B|b\r\nd|A|second\r\n");
    // Before any selection there is no address to play, so an error box is shown and nothing
    // opens.
    window.play_chosen();
    EXPECT_EQ(last_box(),
              "라디오 방송 주소가 잘못되었습니다. 저장된 주소를 다시 확인해주세요./에러");
    EXPECT_TRUE(player.opened.empty());

    select("A");
    EXPECT_TRUE(chosen_box.shown);
    // The later record for A overrides the first.
    EXPECT_EQ(chosen_box.text, "second");
    EXPECT_EQ(window.selected_address(), "second");
    chosen_box.text = "edited";
    // Playing takes the chosen box as edited, not the stored address.
    window.play_chosen();
    EXPECT_EQ(player.opened, (std::vector<std::string>{"edited"}));
    EXPECT_TRUE(media_pane.shown);
    EXPECT_EQ(status_label.text, "A.. ON! ");
}

TEST_F(MediaSettingsWindowTest, PlayingTheTypedAddressNeedsOne) {
    window.play_typed();
    EXPECT_EQ(last_box(), "라디오 방송 주소가 잘못되었습니다. 다시 입력해주세요./에러");
    EXPECT_FALSE(media_pane.shown);
    address_box.text = "http://127.0.0.1/s";
    window.play_typed();
    EXPECT_EQ(player.opened, (std::vector<std::string>{"http://127.0.0.1/s"}));
    EXPECT_TRUE(media_pane.shown);
    EXPECT_EQ(status_label.text, "Radio Media.. ON! ");
    // A typed address is only played; the book stays empty.
    EXPECT_EQ(book(), "");
}

TEST_F(MediaSettingsWindowTest, DeletingRemovesEveryMatchButKeepsTheSelection) {
    set_book("d|A|x\r\n\r\nd|B|y|z\r\nd|A|w\r\n");
    select("A");
    window.delete_channel();
    // Both A records go, the blank line is dropped, and the extra field after y is not written
    // back.
    EXPECT_EQ(book(), "d|B|y\r\n");
    EXPECT_EQ(last_box(), "A 을 삭제 하였습니다/결과");
    EXPECT_EQ(items.entries, (std::vector<std::string>{"B"}));
    // The address selected before the delete is kept.
    EXPECT_EQ(window.selected_address(), "w");
    EXPECT_FALSE(chosen_box.shown);
}

#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
TEST_F(MediaSettingsWindowTest, AFailedAddOrDeleteSaysSoAndKeepsTheBook) {
    const std::string before = "d|A|x\r\nd|B|y\r\n";
    set_book(before);
    name_box.text = "C";
    address_box.text = "http://c.test/";
    {
        // The limit leaves only four bytes for the new record, so the append fails partway and the
        // book must come back unchanged.
        FileSizeLimit full(before.size() + 4);
        window.add();
    }
    EXPECT_EQ(last_box(), "파일에 저장하지 못했습니다./에러");
    EXPECT_EQ(book(), before);

    select("A");
    {
        // A three-byte limit stops the rewrite; the book is kept and the scratch backup is
        // removed.
        FileSizeLimit full(3);
        window.delete_channel();
    }
    EXPECT_EQ(last_box(), "파일에서 삭제하지 못했습니다./에러");
    EXPECT_EQ(book(), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "radiobook_backup.res"));
}
#endif

TEST_F(MediaSettingsWindowTest, DeletingWithNothingChosenOnlyRemovesTheScratch) {
    set_book("d|A|x\r\n\r\n");
    std::ofstream(dir.path() / "radiobook_backup.res") << "left over";
    // With nothing chosen, only the notice appears and the stray backup is deleted.
    window.delete_channel();
    EXPECT_EQ(last_box(), "삭제할 라디오 방송국을 선택해주세요/알림");
    EXPECT_EQ(book(), "d|A|x\r\n\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "radiobook_backup.res"));
}

TEST_F(MediaSettingsWindowTest, HelpButtonsShowNoticesAndSearchInTheMainBrowser) {
    set_book("d|A|x\r\n");
    window.find_addresses();
    EXPECT_EQ(last_box(),
              "검색엔진에서 [방송URL]로 검색하시면 공개된 많은 주소들을 구하실 수 있습니다/알림");
    window.get_verified_channels();
    EXPECT_EQ(last_box(),
              "죄송합니다\r\n\r\n당분간 마케팅 계약이 성립된 방송사들을 중심으로 채널을 "
              "공유하도록 하겠습니다/현재 이 기능은 제공되지 않습니다");
    const double before = clock.seconds;
    window.show_broadcasters();
    // The fake clock must advance by more than 0.3 seconds before the main browser navigates.
    EXPECT_GT(clock.seconds - before, 0.3);
    EXPECT_EQ(main_browser.navigations, (std::vector<std::string>{"http://portal/search"}));
    EXPECT_EQ(book(), "d|A|x\r\n");
}

}  // namespace
}  // namespace presslane
