/*
 * These tests drive a PopupBlocker wired to fakes: a main browser, a sink browser, a control whose
 * caption shows the state, a dialog recorder and an event pump on a fake clock. Field 2 of the
 * settings record decides blocking when it is loaded; in the table only "0", "2" and "-1" leave it
 * off. A toggle flips the state, renames the button and shows a message box, and a later load
 * cannot switch blocking back off.
 */
#include "browse/popup_blocker.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/settings_record.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"

namespace presslane {
namespace {

struct Popups : ::testing::Test {
    // Wraps the value as field 2 of a settings record whose first field is empty.
    void load(std::optional<std::string> field2) {
        blocker.set_from_settings(SettingsRecord{"", field2});
    }
    FakeControl button;
    FakeBrowser main;
    FakeBrowser sink;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeEventPump pump{clock};
    // Members are built in declaration order, so the blocker must stay after the fakes it holds
    // references to.
    PopupBlocker blocker{main, sink, button, dialogs, pump};
};

TEST_F(Popups, SettingsFieldDecidesAtStartPageLoad) {
    struct Case {
        std::optional<std::string> field2;
        bool blocks;
    };
    const Case cases[] = {{"1", true},   {"0", false},  {"", true},   {std::nullopt, true},
                          {"abc", true}, {"1.0", true}, {" 1", true}, {"2", false},
                          {"1x", true},  {"-1", false}};
    for (const Case& c : cases) {
        // A new blocker for each case, because blocking already turned on survives a later load;
        // the button and dialogs are still shared.
        PopupBlocker fresh{main, sink, button, dialogs, pump};
        EXPECT_FALSE(fresh.blocking());
        // Off until the settings line is read.
        EXPECT_EQ(fresh.new_window_target(false), nullptr);
        fresh.set_from_settings(SettingsRecord{"", c.field2});
        SCOPED_TRACE(c.field2.value_or("(missing)"));
        EXPECT_EQ(fresh.blocking(), c.blocks);
        EXPECT_EQ(button.caption(), c.blocks ? "팝업금지" : "팝업허용");
        // A window nobody asked for goes to the sink browser while blocking, and to no browser
        // otherwise.
        EXPECT_EQ(fresh.new_window_target(false), c.blocks ? &sink : nullptr);
        // A window the user asked for is never blocked: it opens in the main browser.
        EXPECT_EQ(fresh.new_window_target(true), c.blocks ? &main : nullptr);
    }
    // Loading settings never shows a message box; only a toggle does.
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Popups, BlockingSurvivesALaterLoadAskingForNone) {
    load("0");
    EXPECT_FALSE(blocker.blocking());
    blocker.toggle_popups();
    load("0");
    EXPECT_TRUE(blocker.blocking());
    EXPECT_EQ(button.caption(), "팝업금지");
}

TEST_F(Popups, ToggleFlipsCaptionAndTellsTheUser) {
    blocker.toggle_popups();  // off at first
    EXPECT_TRUE(blocker.blocking());
    EXPECT_EQ(button.caption(), "팝업금지");
    blocker.toggle_popups();
    EXPECT_FALSE(blocker.blocking());
    EXPECT_EQ(button.caption(), "팝업허용");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, "현재부터 광고(팝업)창이 뜨는것을 허용하지 않습니다");
    EXPECT_EQ(dialogs.boxes[0].title, "팝업창 금지");
    EXPECT_EQ(dialogs.boxes[1].text, "현재부터 광고(팝업)창이 뜨는것을 허용합니다");
    EXPECT_EQ(dialogs.boxes[1].title, "팝업창 허용");
    EXPECT_FALSE(dialogs.boxes[1].question);
}

TEST_F(Popups, NewWindowLetsEventsRunBeforeDeciding) {
    load("1");
    // The pump runs this toggle inside new_window_target, turning blocking off before the target
    // is chosen.
    pump.on_event = [this] { blocker.toggle_popups(); };
    // The toggle that ran in the meantime decides.
    EXPECT_EQ(blocker.new_window_target(false), nullptr);
    EXPECT_EQ(pump.pending_runs, 1);
}

}  // namespace
}  // namespace presslane
