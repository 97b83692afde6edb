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

using C = MainCommand;
using M = MainControl;
using T = MainCommandTargets;
using Player = MediaControls::Command;

namespace {

// The strip's menu entry of a player command, as the strip words it now.
MenuEntry strip_entry(const MediaControls& strip, Player command) {
    for (const MediaControls::MenuItem& item : strip.menu()) {
        if (item.command == command) return {item.caption, item.enabled};
    }
    throw std::logic_error("a player command the strip's menu does not have");
}

// A player command in the tray menu and the media pane's menu (so that a stream playing with the
// pane hidden can be stopped from the tray), worded as the strip words it.
template <Player command>
MainCommandRow player_row(MainCommand id, const char* name) {
    return {id,
            name,
            [](T& t) { t.strip.run(command); },
            {},
            {},
            {},
            {},
            {ContextMenu::Tray, ContextMenu::MediaPane},
            [](T& t) { return strip_entry(t.strip, command); }};
}

}  // namespace

const std::vector<MainCommandRow>& main_commands() {
    // The menu bar's article commands are crossed as their buttons are: "기사 메일발송" (menu03_3)
    // prints and "기사 인쇄하기" (menu03_2) mails, and so do PrintTool and MailTool.
    static const std::vector<MainCommandRow> rows = {
        {C::Reload,
         "Reload",
         [](T& t) { t.keys.reload(); },
         {},
         {},
         {"F5", "Ctrl+R"},
         "페이지 새로 고침"},
        {C::Stop,
         "Stop",
         [](T& t) { t.keys.stop(); },
         {},
         {},
         {"Esc"},
         "페이지 읽기 멈춤, 찾기 창 닫기"},
        {C::GoBack,
         "GoBack",
         [](T& t) { t.host.go_back(); },
         {},
         {M::BackButton},
         {"Alt+Left"},
         "뒤로 가기"},
        {C::GoForward,
         "GoForward",
         [](T& t) { t.host.go_forward(); },
         {},
         {M::ForwardButton},
         {"Alt+Right"},
         "앞으로 가기"},
        {C::FocusAddress,
         "FocusAddress",
         [](T& t) { t.keys.focus_address(); },
         {},
         {},
         {"Ctrl+L", "F6"},
         "주소창으로 가기"},
        {C::Print,
         "Print",
         [](T& t) { t.host.print_article(); },
         "menu03_3",
         {M::PrintTool},
         {"Ctrl+P"},
         "기사 프린트"},
        {C::Find, "Find", [](T& t) { t.keys.find(); }, {}, {}, {"Ctrl+F"}, "페이지에서 찾기"},
        {C::ZoomIn,
         "ZoomIn",
         [](T& t) { t.keys.zoom_in(); },
         {},
         {},
         {"Ctrl++", "Ctrl+="},
         "화면 확대"},
        {C::ZoomOut, "ZoomOut", [](T& t) { t.keys.zoom_out(); }, {}, {}, {"Ctrl+-"}, "화면 축소"},
        {C::ZoomReset,
         "ZoomReset",
         [](T& t) { t.keys.zoom_reset(); },
         {},
         {},
         {"Ctrl+0"},
         "화면 원래 크기"},
        {C::ReadingView,
         "ReadingView",
         [](T& t) { t.keys.reading_view(); },
         {},
         {M::ReadingViewTool},
         {"F9"},
         "기사만 크게 읽기 (다시 누르면 원래 페이지)"},
        {C::KeyHelp, "KeyHelp", [](T& t) { t.keys.help(); }, {}, {}, {"F1"}, "단축키 도움말"},
        {C::FocusCatalogue,
         "FocusCatalogue",
         [](T& t) { t.keys.focus_catalogue(); },
         {},
         {},
         {"F8"},
         "신문사 분류 메뉴로 가기"},
        {C::FocusMenuBar,
         "FocusMenuBar",
         [](T& t) { t.keys.focus_menu_bar(); },
         {},
         {},
         {"F10"},
         "메뉴 막대로 가기"},
        {C::ToggleHeadlines,
         "ToggleHeadlines",
         [](T& t) { t.keys.headlines(); },
         {},
         {},
         {"F7"},
         "새 기사 모아보기 (구독한 신문, 다시 누르면 닫기)"},
        {C::SearchHeadlines,
         "SearchHeadlines",
         [](T& t) { t.keys.search_headlines(); },
         {},
         {},
         {"Ctrl+Shift+F"},
         "새 기사에서 찾기 (모아보기에서는 Ctrl+F도)"},
        {C::ImportFeeds,
         "ImportFeeds",
         [](T& t) { t.windows.import_feeds(); },
         "menu06_4",
         {},
         {"Ctrl+Shift+O"},
         "구독 목록 가져오기 (OPML 파일)"},
        {C::ExportFeeds,
         "ExportFeeds",
         [](T& t) { t.windows.export_feeds(); },
         "menu06_5",
         {},
         {"Ctrl+Shift+E"},
         "구독 목록 내보내기 (OPML 파일)"},
        {C::ImportBookmarks,
         "ImportBookmarks",
         [](T& t) { t.windows.import_bookmarks(); },
         "menu06_6",
         {},
         {"Ctrl+Shift+B"},
         "브라우저 북마크 가져오기"},
        {C::ExportBookmarks,
         "ExportBookmarks",
         [](T& t) { t.windows.export_bookmarks(); },
         "menu06_7",
         {},
         {"Ctrl+Shift+M"},
         "북마크 내보내기 (HTML 파일)"},

        {C::ShowStartPane,
         "ShowStartPane",
         [](T& t) { t.host.show_start_page(); },
         {},
         {M::StartPageTool}},
        {C::ShowNewspapers,
         "ShowNewspapers",
         [](T& t) { t.host.show_newspapers(); },
         {},
         {M::NewspapersTool}},
        {C::ShowLifeMagazines,
         "ShowLifeMagazines",
         [](T& t) { t.host.show_magazines(); },
         {},
         {M::MagazinesTool}},
        {C::ShowWorkingLife,
         "ShowWorkingLife",
         [](T& t) { t.host.show_working_life(); },
         {},
         {M::WorkingLifeTool}},
        {C::ShowEntertainment,
         "ShowEntertainment",
         [](T& t) { t.host.show_entertainment(); },
         {},
         {M::EntertainmentTool}},
        {C::ShowScrapbook,
         "ShowScrapbook",
         [](T& t) { t.host.show_scrapbook(); },
         {},
         {M::ScrapbookTool}},
        {C::TogglePopups,
         "TogglePopups",
         [](T& t) { t.host.toggle_popups(); },
         {},
         {M::PopupsTool}},
        {C::OpenNewsAgency,
         "OpenNewsAgency",
         [](T& t) { t.catalogue.banner_click(M::YonhapPicture); },
         {},
         {M::YonhapPicture}},
        {C::OpenCitizenNews,
         "OpenCitizenNews",
         [](T& t) { t.catalogue.banner_click(M::OhmynewsPicture); },
         {},
         {M::OhmynewsPicture}},
        {C::OpenSponsorNews,
         "OpenSponsorNews",
         [](T& t) { t.catalogue.banner_click(M::DaejaboPicture); },
         {},
         {M::DaejaboPicture}},
        {C::OpenHomePage,
         "OpenHomePage",
         [](T& t) { t.catalogue.open_home_page(); },
         "menu02_4",
         {M::HomeButton}},

        {C::OpenBookmarks,
         "OpenBookmarks",
         [](T& t) { t.host.open_bookmarks(); },
         "menu03_4",
         {M::BookmarksButton}},
        {C::ShowFavoritesFolder,
         "ShowFavoritesFolder",
         [](T& t) { t.host.show_favourites_folder(t.user_name, t.system_directory); },
         {},
         {M::AddressMenuLabel}},

        {C::ShowMediaPane,
         "ShowMediaPane",
         [](T& t) { t.host.open_media_pane(); },
         {},
         {M::MediaChannelButton}},
        {C::SearchArticles,
         "SearchArticles",
         [](T& t) { t.special.search_articles(); },
         {},
         {M::NewspaperSearchButton}},
        {C::SearchPortals,
         "SearchPortals",
         [](T& t) { t.windows.open_portal_search(); },
         {},
         {M::PortalSearchButton}},
        {C::LogInToWebMail,
         "LogInToWebMail",
         [](T& t) { t.windows.open_webmail(); },
         {},
         {M::MailSearchButton}},
        {C::OpenMyMedia,
         "OpenMyMedia",
         [](T& t) { t.media.Image4_Click(); },
         {},
         {M::MyMediaButton}},
        {C::OpenSettings,
         "OpenSettings",
         [](T& t) { t.media.Image3_Click(); },
         {},
         {M::SettingsButton}},
        {C::UseAsStartPage,
         "UseAsStartPage",
         [](T& t) { t.host.set_start_page(); },
         {},
         {M::SetStartPageTool}},
        {C::ToggleWideView,
         "ToggleWideView",
         [](T& t) { t.main.toggle_view(); },
         "menu06_1",
         {M::WideViewTool}},
        {C::MoveToolbar,
         "MoveToolbar",
         [](T& t) { t.main.toggle_menu_position(); },
         "menu06_2",
         {M::MenuPositionTool}},
        {C::SaveScrap,
         "SaveScrap",
         [](T& t) { t.host.scrap_article(); },
         "menu03_1",
         {M::ScrapTool}},
        {C::MailArticle,
         "MailArticle",
         [](T& t) { t.host.mail_article(); },
         "menu03_2",
         {M::MailTool}},

        {C::SetUpMyMedia,
         "SetUpMyMedia",
         [](T& t) { t.media.Picture19_Click(); },
         {},
         {M::Picture19}},
        {C::ShowRadioGuide,
         "ShowRadioGuide",
         [](T& t) { t.media.Picture18_Click(); },
         {},
         {M::Picture18}},
        {C::HideMediaPane, "HideMediaPane", [](T& t) { t.media.Image5_Click(); }, {}, {M::Image5}},

        {C::ShowAllNewspapers,
         "ShowAllNewspapers",
         [](T& t) { t.special.open_all_newspapers(); },
         {},
         {M::AllNewspapersLabel}},
        {C::OpenStartPage,
         "OpenStartPage",
         [](T& t) { t.host.load_start_page(); },
         {},
         {M::MyStartPagePicture}},
        {C::ShowHomePage,
         "ShowHomePage",
         [](T& t) { t.special.show_home_page(); },
         {},
         {M::HomePagePicture}},
        {C::ShowBreakingNews,
         "ShowBreakingNews",
         [](T& t) { t.special.open_breaking_news(); },
         {},
         {M::YonhapFlashPicture}},
        {C::ShowWebRanking,
         "ShowWebRanking",
         [](T& t) { t.special.open_ranking(); },
         {},
         {M::WebRankingPicture}},

        // The first five items of the settings menus all open the settings dialog.
        {C::SetUpAutoStart, "SetUpAutoStart", [](T& t) { t.windows.open_settings(); }, "menu02_5"},
        {C::SetUpStartPage, "SetUpStartPage", [](T& t) { t.windows.open_settings(); }, "menu02_1"},
        {C::ResetWindowSize, "ResetWindowSize", [](T& t) { t.windows.open_settings(); },
         "menu02_6"},
        {C::SetUpPopupBlocking, "SetUpPopupBlocking", [](T& t) { t.windows.open_settings(); },
         "menu02_2"},
        {C::ShowAbout, "ShowAbout", [](T& t) { t.windows.open_about(); }, "menu02_3"},
        {C::Exit, "Exit", [](T& t) { t.main.exit_program(); }, "mPopExit"},
        {C::SetUpMediaAutoStart, "SetUpMediaAutoStart", [](T& t) { t.media.menu02_7_Click(); },
         "menu02_7"},
        {C::SetUpMyMediaFromMenu, "SetUpMyMediaFromMenu", [](T& t) { t.media.menu02_8_Click(); },
         "menu02_8"},
        {C::OpenHomePageFromMenuBar, "OpenHomePageFromMenuBar",
         [](T& t) { t.catalogue.open_home_page(); }, "menu04"},

        // The scrapbook pane's export button gives ExportScrapbook too (DeskAssembly).
        {C::ExportScrapbook, "ExportScrapbook", [](T& t) { t.windows.export_scrapbook(); },
         "ExportScrapbook"},
        {C::MakeBackup, "MakeBackup", [](T& t) { t.windows.make_backup(); }, "MakeBackup"},
        {C::RestoreBackup, "RestoreBackup", [](T& t) { t.windows.restore_backup(); },
         "RestoreBackup"},

        player_row<Player::PlayPause>(C::PlayOrPause, "PlayOrPause"),
        player_row<Player::Stop>(C::StopPlaying, "StopPlaying"),
        player_row<Player::Mute>(C::ToggleSound, "ToggleSound"),
    };
    return rows;
}

const MainCommandRow& main_command(MainCommand command) {
    for (const MainCommandRow& row : main_commands()) {
        if (row.command == command) return row;
    }
    throw std::logic_error("a main command without a row");
}

std::vector<MainCommand> context_menu_commands(ContextMenu menu) {
    std::vector<MainCommand> commands;
    for (const MainCommandRow& row : main_commands()) {
        if (std::ranges::find(row.context_menus, menu) != row.context_menus.end()) {
            commands.push_back(row.command);
        }
    }
    return commands;
}

std::string key_help_text() {
    std::string text;
    for (const MainCommandRow& row : main_commands()) {
        if (row.keys.empty()) continue;
        std::string keys;
        for (const std::string& key : row.keys) keys += (keys.empty() ? "" : ", ") + key;
        text += keys + " : " + row.key_help + "\n";
    }
    return text + BrowserKeys::kHelpFooter;
}

}  // namespace presslane
