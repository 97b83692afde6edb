/*
 * Defines the main window's command table and three lookups over it. main_commands() builds the
 * table once as a static list of rows. Each row pairs a MainCommand with its stringified name and
 * a captureless handler that calls one of the MainCommandTargets, then lists the controls, keys
 * and context menus that give the command. main_command finds one row, context_menu_commands
 * gathers the rows a context menu shows, and key_help_text turns the keyed rows into help text,
 * all walking the table in its order. The three player rows get their handler, their menus and
 * their live caption from player_row, which reads the media strip's own menu.
 */
#include "lane_desk/main_commands.h"

#include <algorithm>
#include <stdexcept>

#include "browse/browser_host.h"
#include "browse/browser_keys.h"
#include "browse/page_actions.h"
#include "browse/site_catalogue.h"
#include "media/media_controls.h"
#include "media/media_pane_controller.h"
#include "shell/main_controller.h"

namespace presslane {

using M = MainControl;
using T = MainCommandTargets;
using Player = MediaControls::Command;

namespace {

// The strip's menu entry of a player command, as the strip words it now.
MenuEntry strip_entry(const MediaControls& strip, Player command) {
    // A linear search over the strip's menu as it stands at the call. The caption and enabled
    // state therefore follow the strip each time a context menu is built, not the state at the
    // moment the table was made.
    for (const MediaControls::MenuItem& item : strip.menu()) {
        if (item.command == command) return {item.caption, item.enabled};
    }
    // A command the strip's menu lacks is treated as a programming error rather than a state to
    // show: the call throws instead of returning an empty or disabled entry.
    throw std::logic_error("a player command the strip's menu does not have");
}

// A player command in the tray menu and the media pane's menu (so that a stream playing with the
// pane hidden can be stopped from the tray), worded as the strip words it. The row comes without
// its handler, which is set here.
template <Player command>
MainCommandRow player_row(MainCommandRow row) {
    // The handler is a plain function pointer, so the lambda may not capture anything. Making the
    // command a template parameter gives each instantiation its own captureless lambda with the
    // command fixed. For example, player_row<Player::Stop> yields a handler that calls
    // t.strip.run(Player::Stop).
    row.handler = [](T& t) { t.strip.run(command); };
    // Listing both menus makes context_menu_commands return this row for Tray and for MediaPane
    // alike.
    row.context_menus = {ContextMenu::Tray, ContextMenu::MediaPane};
    // Captureless for the same reason as the handler, since entry is also a function pointer; it
    // is null on every other row.
    row.entry = [](T& t) { return strip_entry(t.strip, command); };
    return row;
}

// A row's command and the name the code gives it, each written once.
#define PRESSLANE_COMMAND(id) .command = MainCommand::id, .name = #id

}  // namespace

// Built on the first call as a function-local static, so it is initialised once, thread-safely
// under C++ rules, and the returned reference stays valid until the program ends. The designated
// initializers must follow MainCommandRow's member order: command, name, handler, controls, keys,
// key_help. For example, PRESSLANE_COMMAND(SaveScrap) expands to .command =
// MainCommand::SaveScrap, .name = "SaveScrap". Several rows share a handler: OpenMyMedia,
// SetUpMyMedia and SetUpMyMediaFromMenu all call open_media_settings. The player rows pass
// .handler = nullptr only for player_row to replace it.
const std::vector<MainCommandRow>& main_commands() {
    // The menu bar (main_menu()) lists the commands it gives; the rows say only the other ways.
    static const std::vector<MainCommandRow> rows = {
        {PRESSLANE_COMMAND(Reload), .handler = [](T& t) { t.keys.reload(); },
         .keys = {"F5", "Ctrl+R"}, .key_help = "페이지 새로 고침"},
        {PRESSLANE_COMMAND(Stop), .handler = [](T& t) { t.keys.stop(); }, .keys = {"Esc"},
         .key_help = "페이지 읽기 멈춤, 찾기 창 닫기"},
        {PRESSLANE_COMMAND(GoBack), .handler = [](T& t) { t.host.go_back(); },
         .controls = {M::BackButton}, .keys = {"Alt+Left"}, .key_help = "뒤로 가기"},
        {PRESSLANE_COMMAND(GoForward), .handler = [](T& t) { t.host.go_forward(); },
         .controls = {M::ForwardButton}, .keys = {"Alt+Right"}, .key_help = "앞으로 가기"},
        {PRESSLANE_COMMAND(FocusAddress), .handler = [](T& t) { t.keys.focus_address(); },
         .keys = {"Ctrl+L", "F6"}, .key_help = "주소창으로 가기"},
        {PRESSLANE_COMMAND(Print), .handler = [](T& t) { t.host.print_article(); },
         .controls = {M::PrintTool}, .keys = {"Ctrl+P"}, .key_help = "기사 프린트"},
        {PRESSLANE_COMMAND(Find), .handler = [](T& t) { t.keys.find(); }, .keys = {"Ctrl+F"},
         .key_help = "페이지에서 찾기"},
        {PRESSLANE_COMMAND(ZoomIn), .handler = [](T& t) { t.keys.zoom_in(); },
         .keys = {"Ctrl++", "Ctrl+="}, .key_help = "화면 확대"},
        {PRESSLANE_COMMAND(ZoomOut), .handler = [](T& t) { t.keys.zoom_out(); }, .keys = {"Ctrl+-"},
         .key_help = "화면 축소"},
        {PRESSLANE_COMMAND(ZoomReset), .handler = [](T& t) { t.keys.zoom_reset(); },
         .keys = {"Ctrl+0"}, .key_help = "화면 원래 크기"},
        {PRESSLANE_COMMAND(ReadingView), .handler = [](T& t) { t.keys.reading_view(); },
         .controls = {M::ReadingViewTool}, .keys = {"F9"},
         .key_help = "기사만 크게 읽기 (다시 누르면 원래 페이지)"},
        {PRESSLANE_COMMAND(KeyHelp), .handler = [](T& t) { t.keys.help(); }, .keys = {"F1"},
         .key_help = "단축키 도움말"},
        {PRESSLANE_COMMAND(FocusCatalogue), .handler = [](T& t) { t.keys.focus_catalogue(); },
         .keys = {"F8"}, .key_help = "신문사 분류 메뉴로 가기"},
        {PRESSLANE_COMMAND(FocusMenuBar), .handler = [](T& t) { t.keys.focus_menu_bar(); },
         .keys = {"F10"}, .key_help = "메뉴 막대로 가기"},
        {PRESSLANE_COMMAND(ToggleHeadlines), .handler = [](T& t) { t.keys.headlines(); },
         .keys = {"F7"}, .key_help = "새 기사 모아보기 (구독한 신문, 다시 누르면 닫기)"},
        {PRESSLANE_COMMAND(SearchHeadlines), .handler = [](T& t) { t.keys.search_headlines(); },
         .keys = {"Ctrl+Shift+F"}, .key_help = "새 기사에서 찾기 (모아보기에서는 Ctrl+F도)"},
        {PRESSLANE_COMMAND(ImportFeeds), .handler = [](T& t) { t.windows.import_feeds(); },
         .keys = {"Ctrl+Shift+O"}, .key_help = "구독 목록 가져오기 (OPML 파일)"},
        {PRESSLANE_COMMAND(ExportFeeds), .handler = [](T& t) { t.windows.export_feeds(); },
         .keys = {"Ctrl+Shift+E"}, .key_help = "구독 목록 내보내기 (OPML 파일)"},
        {PRESSLANE_COMMAND(ImportBookmarks), .handler = [](T& t) { t.windows.import_bookmarks(); },
         .keys = {"Ctrl+Shift+B"}, .key_help = "브라우저 북마크 가져오기"},
        {PRESSLANE_COMMAND(ExportBookmarks), .handler = [](T& t) { t.windows.export_bookmarks(); },
         .keys = {"Ctrl+Shift+M"}, .key_help = "북마크 내보내기 (HTML 파일)"},

        {PRESSLANE_COMMAND(ShowStartPane), .handler = [](T& t) { t.host.show_start_page(); },
         .controls = {M::StartPageTool}},
        {PRESSLANE_COMMAND(ShowNewspapers), .handler = [](T& t) { t.host.show_newspapers(); },
         .controls = {M::NewspapersTool}},
        {PRESSLANE_COMMAND(ShowLifeMagazines), .handler = [](T& t) { t.host.show_magazines(); },
         .controls = {M::MagazinesTool}},
        {PRESSLANE_COMMAND(ShowWorkingLife), .handler = [](T& t) { t.host.show_working_life(); },
         .controls = {M::WorkingLifeTool}},
        {PRESSLANE_COMMAND(ShowEntertainment), .handler = [](T& t) { t.host.show_entertainment(); },
         .controls = {M::EntertainmentTool}},
        {PRESSLANE_COMMAND(ShowScrapbook), .handler = [](T& t) { t.host.show_scrapbook(); },
         .controls = {M::ScrapbookTool}},
        {PRESSLANE_COMMAND(TogglePopups), .handler = [](T& t) { t.host.toggle_popups(); },
         .controls = {M::PopupsTool}},
        {PRESSLANE_COMMAND(OpenNewsAgency),
         .handler = [](T& t) { t.catalogue.banner_click(M::YonhapPicture); },
         .controls = {M::YonhapPicture}},
        {PRESSLANE_COMMAND(OpenCitizenNews),
         .handler = [](T& t) { t.catalogue.banner_click(M::OhmynewsPicture); },
         .controls = {M::OhmynewsPicture}},
        {PRESSLANE_COMMAND(OpenSponsorNews),
         .handler = [](T& t) { t.catalogue.banner_click(M::DaejaboPicture); },
         .controls = {M::DaejaboPicture}},
        {PRESSLANE_COMMAND(OpenHomePage), .handler = [](T& t) { t.catalogue.open_home_page(); },
         .controls = {M::HomeButton}},

        {PRESSLANE_COMMAND(OpenBookmarks), .handler = [](T& t) { t.host.open_bookmarks(); },
         .controls = {M::BookmarksButton}},
        {PRESSLANE_COMMAND(ShowFavoritesFolder),
         .handler = [](T& t) { t.host.show_favourites_folder(t.user_name, t.system_directory); },
         .controls = {M::AddressMenuLabel}},

        {PRESSLANE_COMMAND(ShowMediaPane), .handler = [](T& t) { t.host.open_media_pane(); },
         .controls = {M::MediaChannelButton}},
        {PRESSLANE_COMMAND(SearchArticles), .handler = [](T& t) { t.special.search_articles(); },
         .controls = {M::NewspaperSearchButton}},
        {PRESSLANE_COMMAND(SearchPortals), .handler = [](T& t) { t.windows.open_portal_search(); },
         .controls = {M::PortalSearchButton}},
        {PRESSLANE_COMMAND(LogInToWebMail), .handler = [](T& t) { t.windows.open_webmail(); },
         .controls = {M::MailSearchButton}},
        {PRESSLANE_COMMAND(OpenMyMedia), .handler = [](T& t) { t.media.open_media_settings(); },
         .controls = {M::MyMediaButton}},
        {PRESSLANE_COMMAND(OpenSettings), .handler = [](T& t) { t.media.open_settings(); },
         .controls = {M::SettingsButton}},
        {PRESSLANE_COMMAND(UseAsStartPage), .handler = [](T& t) { t.host.set_start_page(); },
         .controls = {M::SetStartPageTool}},
        {PRESSLANE_COMMAND(ToggleWideView), .handler = [](T& t) { t.main.toggle_view(); },
         .controls = {M::WideViewTool}},
        {PRESSLANE_COMMAND(MoveToolbar), .handler = [](T& t) { t.main.toggle_menu_position(); },
         .controls = {M::MenuPositionTool}},
        {PRESSLANE_COMMAND(SaveScrap), .handler = [](T& t) { t.host.scrap_article(); },
         .controls = {M::ScrapTool}},
        {PRESSLANE_COMMAND(MailArticle), .handler = [](T& t) { t.host.mail_article(); },
         .controls = {M::MailTool}},

        {PRESSLANE_COMMAND(SetUpMyMedia), .handler = [](T& t) { t.media.open_media_settings(); },
         .controls = {M::MediaSettingsButton}},
        {PRESSLANE_COMMAND(ShowRadioGuide), .handler = [](T& t) { t.media.show_radio_guide(); },
         .controls = {M::RadioGuideButton}},
        {PRESSLANE_COMMAND(HideMediaPane), .handler = [](T& t) { t.media.hide_pane(); },
         .controls = {M::HideMediaButton}},

        {PRESSLANE_COMMAND(ShowAllNewspapers),
         .handler = [](T& t) { t.special.open_all_newspapers(); },
         .controls = {M::AllNewspapersLabel}},
        {PRESSLANE_COMMAND(OpenStartPage), .handler = [](T& t) { t.host.load_start_page(); },
         .controls = {M::MyStartPagePicture}},
        {PRESSLANE_COMMAND(ShowHomePage), .handler = [](T& t) { t.special.show_home_page(); },
         .controls = {M::HomePagePicture}},
        {PRESSLANE_COMMAND(ShowBreakingNews),
         .handler = [](T& t) { t.special.open_breaking_news(); },
         .controls = {M::YonhapFlashPicture}},
        {PRESSLANE_COMMAND(ShowWebRanking), .handler = [](T& t) { t.special.open_ranking(); },
         .controls = {M::WebRankingPicture}},

        // The first four items of the settings menu all open the settings dialog, and so does the
        // media menu's first item, through the media pane's handler.
        {PRESSLANE_COMMAND(SetUpAutoStart), .handler = [](T& t) { t.windows.open_settings(); }},
        {PRESSLANE_COMMAND(SetUpStartPage), .handler = [](T& t) { t.windows.open_settings(); }},
        {PRESSLANE_COMMAND(ResetWindowSize), .handler = [](T& t) { t.windows.open_settings(); }},
        {PRESSLANE_COMMAND(SetUpPopupBlocking), .handler = [](T& t) { t.windows.open_settings(); }},
        {PRESSLANE_COMMAND(ShowAbout), .handler = [](T& t) { t.windows.open_about(); }},
        {PRESSLANE_COMMAND(Exit), .handler = [](T& t) { t.main.exit_program(); }},
        {PRESSLANE_COMMAND(SetUpMediaAutoStart), .handler = [](T& t) { t.media.open_settings(); }},
        {PRESSLANE_COMMAND(SetUpMyMediaFromMenu),
         .handler = [](T& t) { t.media.open_media_settings(); }},
        {PRESSLANE_COMMAND(OpenHomePageFromMenuBar),
         .handler = [](T& t) { t.catalogue.open_home_page(); }},

        // The scrapbook pane's export button gives ExportScrapbook too (DeskAssembly).
        {PRESSLANE_COMMAND(ExportScrapbook), .handler = [](T& t) { t.windows.export_scrapbook(); }},
        {PRESSLANE_COMMAND(MakeBackup), .handler = [](T& t) { t.windows.make_backup(); }},
        {PRESSLANE_COMMAND(RestoreBackup), .handler = [](T& t) { t.windows.restore_backup(); }},

        player_row<Player::PlayPause>({PRESSLANE_COMMAND(PlayOrPause), .handler = nullptr}),
        player_row<Player::Stop>({PRESSLANE_COMMAND(StopPlaying), .handler = nullptr}),
        player_row<Player::Mute>({PRESSLANE_COMMAND(ToggleSound), .handler = nullptr}),
    };
    // The same static vector on every call; callers hold a reference, not a copy.
    return rows;
}

#undef PRESSLANE_COMMAND

// A linear search rather than an index by enum value, so the right row is found even if the
// table's order and the enum's order part ways. A command without a row throws logic_error instead
// of returning a default row.
const MainCommandRow& main_command(MainCommand command) {
    for (const MainCommandRow& row : main_commands()) {
        if (row.command == command) return row;
    }
    throw std::logic_error("a main command without a row");
}

// Results come in table order. In the current table only the three player rows name a context
// menu, so both Tray and MediaPane yield PlayOrPause, StopPlaying and ToggleSound, top to bottom.
std::vector<MainCommand> context_menu_commands(ContextMenu menu) {
    std::vector<MainCommand> commands;
    for (const MainCommandRow& row : main_commands()) {
        // Each row is added at most once per call, even if its context_menus listed the same menu
        // twice.
        if (std::ranges::find(row.context_menus, menu) != row.context_menus.end()) {
            commands.push_back(row.command);
        }
    }
    return commands;
}

// Builds one line per row that has keys, in table order. Rows with no keys, which is every row
// from ShowStartPane on, are skipped rather than printed with an empty key list.
std::string key_help_text() {
    std::string text;
    for (const MainCommandRow& row : main_commands()) {
        if (row.keys.empty()) continue;
        std::string keys;
        // The comma goes only between keys: {"F5", "Ctrl+R"} becomes "F5, Ctrl+R", while a single
        // key such as {"Esc"} stays "Esc".
        for (const std::string& key : row.keys) keys += (keys.empty() ? "" : ", ") + key;
        // For Reload this line is "F5, Ctrl+R : ", then that row's key_help, then a newline.
        text += keys + " : " + row.key_help + "\n";
    }
    // The footer follows the last line, so the text ends with it even if no row had keys.
    return text + BrowserKeys::kHelpFooter;
}

}  // namespace presslane
