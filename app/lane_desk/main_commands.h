#pragma once

#include <string>
#include <vector>

#include "browse/main_controls.h"

namespace presslane {

class BrowserHost;
class BrowserKeys;
class MainController;
class MediaControls;
class MediaPaneController;
class SiteCatalogue;
class SpecialPages;

// What a person can tell the main window to do, named by what it does. Each has one row in
// main_commands(); the keyed commands come first, in the order the key help lists them. A new
// command is a name here and its row there, nothing more (docs/ARCHITECTURE.md, "How to add a
// command").
enum class MainCommand {
    Reload,
    Stop,
    GoBack,
    GoForward,
    FocusAddress,
    Print,
    Find,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    ReadingView,
    KeyHelp,
    FocusCatalogue,
    FocusMenuBar,
    ToggleHeadlines,
    SearchHeadlines,
    // The followed feeds and the bookmarks to and from other programs.
    ImportFeeds,
    ExportFeeds,
    ImportBookmarks,
    ExportBookmarks,
    // The toolbar.
    ShowStartPane,
    ShowNewspapers,
    ShowLifeMagazines,
    ShowWorkingLife,
    ShowEntertainment,
    ShowScrapbook,
    TogglePopups,
    OpenNewsAgency,
    OpenCitizenNews,
    OpenSponsorNews,
    OpenHomePage,
    // The address row.
    OpenBookmarks,
    ShowFavoritesFolder,
    // The bottom bar and the tool strip.
    ShowMediaPane,
    SearchArticles,
    SearchPortals,
    LogInToWebMail,
    OpenMyMedia,
    OpenSettings,
    UseAsStartPage,
    ToggleWideView,
    MoveToolbar,
    SaveScrap,
    MailArticle,
    // The media pane's buttons.
    SetUpMyMedia,
    ShowRadioGuide,
    HideMediaPane,
    // The start page's pane.
    ShowAllNewspapers,
    OpenStartPage,
    ShowHomePage,
    ShowBreakingNews,
    ShowWebRanking,
    // Only in the menu bar.
    SetUpAutoStart,
    SetUpStartPage,
    ResetWindowSize,
    SetUpPopupBlocking,
    ShowAbout,
    Exit,
    SetUpMediaAutoStart,
    SetUpMyMediaFromMenu,
    OpenHomePageFromMenuBar,
    // The reader's things going out and coming back: the scrapbook as a book, the backup file.
    ExportScrapbook,
    MakeBackup,
    RestoreBackup,
    // The player's commands in the tray menu and the media pane's context menu.
    PlayOrPause,
    StopPlaying,
    ToggleSound,
};

// The menus beside the menu bar that show commands of the table: the tray icon's and the media
// pane's context menu.
enum class ContextMenu { Tray, MediaPane };

// What a command's entry in a context menu shows at the moment the menu opens.
struct MenuEntry {
    std::string caption;  // with its mnemonic: "정지 (&S)"
    bool enabled = true;
};

// The windows the assembly opens when a command asks for them.
struct MainWindows {
    virtual void open_settings() = 0;
    virtual void open_about() = 0;
    virtual void open_portal_search() = 0;
    virtual void open_webmail() = 0;
    // The followed feeds from and to an OPML file, the bookmarks from a browser and to its file.
    virtual void import_feeds() = 0;
    virtual void export_feeds() = 0;
    virtual void import_bookmarks() = 0;
    virtual void export_bookmarks() = 0;
    // Each asks the reader for a file first.
    virtual void export_scrapbook() = 0;
    virtual void make_backup() = 0;
    virtual void restore_backup() = 0;

protected:
    ~MainWindows() = default;
};

// Whom the commands' handlers belong to.
struct MainCommandTargets {
    MainController& main;
    BrowserHost& host;
    BrowserKeys& keys;
    SiteCatalogue& catalogue;
    SpecialPages& special;
    MediaPaneController& media;
    MediaControls& strip;  // the media pane's player strip
    MainWindows& windows;
    // What AddressMenuLabel's message names: the user and the system drive ("C:\", "/").
    std::string user_name;
    std::string system_directory;
};

// One command and every way a person gives it. The handler is named after what it does
// (`print_article`), so a search for the behaviour finds the row.
struct MainCommandRow {
    MainCommand command;
    const char* name;  // the command as the code names it: "SaveScrap"
    void (*handler)(MainCommandTargets&);
    // The toolbar buttons, pictures and labels a click on which gives the command.
    std::vector<MainControl> controls = {};
    // Keys in their portable text form ("Ctrl+R", "Alt+Left"), window-wide.
    std::vector<std::string> keys = {};
    // What the key help says the keys do; empty for a command without keys.
    std::string key_help = {};
    // The context menus that show the command, in the table's order.
    std::vector<ContextMenu> context_menus = {};
    // The caption and enabled state of its context-menu entry as things stand; null for a command
    // in no context menu.
    MenuEntry (*entry)(MainCommandTargets&) = nullptr;
};

// The command table of the main window: one row per command, in the order of MainCommand.
const std::vector<MainCommandRow>& main_commands();
const MainCommandRow& main_command(MainCommand command);
// The commands a context menu shows, top to bottom.
std::vector<MainCommand> context_menu_commands(ContextMenu menu);

// The key help: one line per keyed command, its keys and then what it does, then the keys of the
// catalogue, the page and the buttons that no command owns.
std::string key_help_text();

}  // namespace presslane
