/*
 * Tests for the main command table and the menu bar built from it. menu_bar_commands gathers every
 * command main_menu offers. The table tests check each row's index, handler, name, controls, keys
 * and context-menu entry, and compare the rows with the menu. The fixture tests run each menu
 * command's handler against DeskCommandsTest's fakes and compare the effects they observe. They
 * also check that the player commands' entries change caption and enabled state with the playback
 * the player reports.
 */
#include "lane_desk/main_commands.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "lane_desk/main_menu.h"
#include "unit/desk_commands_fixture.h"

namespace presslane {
namespace {

// The commands the menu bar gives, each as often as the bar has it.
std::multiset<MainCommand> menu_bar_commands() {
    // A multiset, so a command the bar offers twice is counted twice and the once-each test can
    // catch it.
    std::multiset<MainCommand> commands;
    for (const Menu& menu : main_menu()) {
        if (menu.command) commands.insert(*menu.command);
        for (const MenuItem& item : menu.items) {
            if (item.command) commands.insert(*item.command);
        }
    }
    return commands;
}

// The table's shape: a row per command in the order of the enum, each with its handler, and no
// control or key given to two commands.
TEST(MainCommandTable, EveryCommandHasOneRowAndNoWayIsBoundTwice) {
    const std::multiset<MainCommand> in_menu = menu_bar_commands();
    std::set<std::string> names, keys;
    std::set<MainControl> controls;
    std::size_t position = 0;
    for (const MainCommandRow& row : main_commands()) {
        SCOPED_TRACE(row.name);
        // Rows must sit at their enum value's index, so a row can be looked up by position; the
        // count after the loop makes ToggleSound the last value.
        EXPECT_EQ(static_cast<std::size_t>(row.command), position++);
        EXPECT_NE(row.handler, nullptr);
        EXPECT_TRUE(names.insert(row.name).second);
        // Fails for a command that none of the menu bar, a control, a key or a context menu can
        // give.
        EXPECT_FALSE(!in_menu.contains(row.command) && row.controls.empty() && row.keys.empty() &&
                     row.context_menus.empty())
            << "a command nobody can give";
        // A row has an entry function exactly when it appears in a context menu.
        EXPECT_EQ(row.context_menus.empty(), row.entry == nullptr);
        for (MainControl id : row.controls) {
            EXPECT_TRUE(controls.insert(id).second) << MainControls::name(id);
        }
        for (const std::string& key : row.keys) EXPECT_TRUE(keys.insert(key).second) << key;
        // A row with keys must have key help, and a row without keys must have none.
        EXPECT_EQ(row.keys.empty(), row.key_help.empty());
        // main_command must return the table's own row, not a copy.
        EXPECT_EQ(&main_command(row.command), &row);
    }
    EXPECT_EQ(position, static_cast<std::size_t>(MainCommand::ToggleSound) + 1);
}

// The menu bar gives each of its commands once; a menu without items is a command of its own and
// a menu with items is none. The article menu's mail and print items stand crossed, as they were.
TEST(MainCommandTable, TheMenuBarGivesEachCommandOnce) {
    const std::multiset<MainCommand> commands = menu_bar_commands();
    for (MainCommand command : commands) {
        EXPECT_EQ(commands.count(command), 1u) << main_command(command).name;
    }
    std::map<std::string, MainCommand> by_caption;
    for (const Menu& menu : main_menu()) {
        SCOPED_TRACE(menu.name);
        // A menu has either items or a command of its own, never both and never neither.
        EXPECT_EQ(menu.items.empty(), menu.command.has_value());
        for (const MenuItem& item : menu.items) {
            if (item.command) by_caption.emplace(item.caption, *item.command);
        }
    }
    EXPECT_EQ(by_caption.at("기사 메일발송"), MainCommand::Print);
    EXPECT_EQ(by_caption.at("기사 인쇄하기"), MainCommand::MailArticle);
}

TEST(MainCommandTable, KeyHelpListsTheKeysInTheirOrder) {
    // Any change of a key, a help text or the row order changes this text.
    EXPECT_EQ(key_help_text(),
              "F5, Ctrl+R : 페이지 새로 고침\n"
              "Esc : 페이지 읽기 멈춤, 찾기 창 닫기\n"
              "Alt+Left : 뒤로 가기\n"
              "Alt+Right : 앞으로 가기\n"
              "Ctrl+L, F6 : 주소창으로 가기\n"
              "Ctrl+P : 기사 프린트\n"
              "Ctrl+F : 페이지에서 찾기\n"
              "Ctrl++, Ctrl+= : 화면 확대\n"
              "Ctrl+- : 화면 축소\n"
              "Ctrl+0 : 화면 원래 크기\n"
              "F9 : 기사만 크게 읽기 (다시 누르면 원래 페이지)\n"
              "F1 : 단축키 도움말\n"
              "F8 : 신문사 분류 메뉴로 가기\n"
              "F10 : 메뉴 막대로 가기\n"
              "F7 : 새 기사 모아보기 (구독한 신문, 다시 누르면 닫기)\n"
              "Ctrl+Shift+F : 새 기사에서 찾기 (모아보기에서는 Ctrl+F도)\n"
              "Ctrl+Shift+O : 구독 목록 가져오기 (OPML 파일)\n"
              "Ctrl+Shift+E : 구독 목록 내보내기 (OPML 파일)\n"
              "Ctrl+Shift+B : 브라우저 북마크 가져오기\n"
              "Ctrl+Shift+M : 북마크 내보내기 (HTML 파일)\n"
              "Ctrl+마우스 휠 : 화면 확대/축소\n"
              "분류에서 Left, Right : 옆 분류로, Enter, Down : 분류 메뉴 열기\n"
              "메뉴에서 Up, Down : 사이트 고르기, Enter : 사이트 열기, Esc : 메뉴 닫기\n"
              "Tab, Shift+Tab : 다음, 앞 단추로, Space, Enter : 단추 누르기\n"
              "창에서 Enter : 기본 단추(굵은 테두리) 누르기, Esc : 취소하고 닫기\n"
              "북마크 목록에서 Enter : 고른 사이트 열기\n");
}

using MainCommandsTest = DeskCommandsTest;

// Every command of the menu bar reaches its target.
TEST_F(MainCommandsTest, EveryMenuCommandReachesItsTarget) {
    // Each effect is a fake target's log entry or browser call, or a label the loop adds. "home
    // page" means the shell opened the home address, and "asked" means a dialog box appeared. A
    // change of view mode or bar position is named by its new state.
    const std::map<std::string, std::vector<std::string>> reached = {
        {"SetUpAutoStart", {"settings"}},
        {"SetUpStartPage", {"settings"}},
        {"ResetWindowSize", {"settings"}},
        {"SetUpPopupBlocking", {"settings"}},
        {"SetUpMediaAutoStart", {"settings"}},
        {"ShowAbout", {"about"}},
        {"OpenHomePage", {"home page"}},
        {"OpenHomePageFromMenuBar", {"home page"}},
        {"Exit", {"asked"}},
        {"SetUpMyMediaFromMenu", {"media settings"}},
        {"SaveScrap", {"scrap"}},
        {"Print", {"maximise", "preview", "print"}},
        {"MailArticle", {"mail"}},
        {"ToggleWideView", {"wide view"}},
        {"MoveToolbar", {"bar up"}},
        {"OpenBookmarks", {"bookmarks"}},
        {"ImportFeeds", {"import feeds"}},
        {"ExportFeeds", {"export feeds"}},
        {"ImportBookmarks", {"import bookmarks"}},
        {"ExportBookmarks", {"export bookmarks"}},
        {"ExportScrapbook", {"export scrapbook"}},
        {"MakeBackup", {"make backup"}},
        {"RestoreBackup", {"restore backup"}},
    };
    // Answering no to the first question keeps Exit from closing the window, which the last check
    // confirms.
    dialogs.answers = {false};
    std::size_t commands = 0;
    for (MainCommand command : menu_bar_commands()) {
        const MainCommandRow& row = main_command(command);
        ++commands;
        SCOPED_TRACE(row.name);
        // The fakes are cleared for each command, so the effects hold only what this handler
        // caused.
        log.clear();
        w.wb1.calls.clear();
        dialogs.boxes.clear();
        shell.opened.clear();
        const LayoutState before = main.layout_state();
        row.handler(targets);
        std::vector<std::string> effects = log;
        effects.insert(effects.end(), w.wb1.calls.begin(), w.wb1.calls.end());
        if (shell.opened == std::vector<std::string>{"http://home.test/"}) {
            effects.push_back("home page");
        }
        if (!dialogs.boxes.empty()) effects.push_back("asked");
        if (main.layout_state().view_mode != before.view_mode) {
            effects.push_back(main.layout_state().wide() ? "wide view" : "normal view");
        }
        if (main.layout_state().menu_position != before.menu_position) {
            effects.push_back(main.layout_state().up() ? "bar up" : "bar down");
        }
        // Every menu command must be listed; the size check after the loop shows no listed command
        // is left unused.
        ASSERT_TRUE(reached.count(row.name));
        EXPECT_EQ(effects, reached.at(row.name));
    }
    EXPECT_EQ(commands, reached.size());
    EXPECT_FALSE(main.closing());
}

// The tray menu and the media pane's context menu show the player's commands in the strip's
// order, worded and enabled as the strip's menu has them in each state of the player, and each
// entry reaches the player.
TEST_F(MainCommandsTest, ContextMenusShowThePlayerCommandsAsTheStripDoes) {
    const std::vector<MainCommand> player_commands = {
        MainCommand::PlayOrPause, MainCommand::StopPlaying, MainCommand::ToggleSound};
    EXPECT_EQ(context_menu_commands(ContextMenu::Tray), player_commands);
    EXPECT_EQ(context_menu_commands(ContextMenu::MediaPane), player_commands);

    // Builds each player entry from its row's entry function in the player's current state.
    auto entries = [&] {
        std::vector<std::pair<std::string, bool>> shown;
        for (MainCommand command : player_commands) {
            const MenuEntry e = main_command(command).entry(targets);
            shown.emplace_back(e.caption, e.enabled);
        }
        return shown;
    };
    using Shown = std::vector<std::pair<std::string, bool>>;
    // Nothing chosen yet: nothing to play or stop.
    EXPECT_EQ(entries(),
              (Shown{{"재생 (&P)", false}, {"정지 (&S)", false}, {"소리 끄기 (&M)", true}}));

    // With a file set and playing, the play entry becomes pause and stop is enabled.
    player.set_FileName("http://radio.test/live");
    player.report(MediaPlayer::Playback::Playing);
    EXPECT_EQ(entries(),
              (Shown{{"일시정지 (&P)", true}, {"정지 (&S)", true}, {"소리 끄기 (&M)", true}}));
    run(MainCommand::PlayOrPause);
    run(MainCommand::ToggleSound);
    run(MainCommand::StopPlaying);
    // run goes through the table, and the player records the calls in the order they were made.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"pause", "mute on", "stop"}));
    player.report(MediaPlayer::Playback::Paused);
    EXPECT_EQ(entries(),
              (Shown{{"재생 (&P)", true}, {"정지 (&S)", true}, {"소리 켜기 (&M)", true}}));
    // Once stopped, play stays enabled and stop is disabled. The sound caption keeps its muted
    // wording from the earlier toggle.
    player.report(MediaPlayer::Playback::Stopped);
    EXPECT_EQ(entries(),
              (Shown{{"재생 (&P)", true}, {"정지 (&S)", false}, {"소리 켜기 (&M)", true}}));
}

}  // namespace
}  // namespace presslane
