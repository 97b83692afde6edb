#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browse/browser_host.h"
#include "browse/browser_keys.h"
#include "browse/catalogue_controls.h"
#include "browse/page_actions.h"
#include "browse/page_zoom.h"
#include "browse/popup_blocker.h"
#include "browse/site_catalogue.h"
#include "common/record_folder.h"
#include "filedown/qt/qt_inet.h"
#include "lane_desk/main_commands.h"
#include "media/media_pane_controller.h"
#include "shell/main_controller.h"
#include "shell/qt/main_window.h"
#include "update_client/update_schedule.h"

class QAction;
class QMenu;

namespace presslane {

class AutoStart;
class ExchangeDesk;
class HeadlineDesk;
class WidgetListBox;
class ScrapPane;
class SearchWindows;
class TrayController;
class VersionCheck;
struct ArticleSource;

// Puts the main window together: builds MainWindow's widgets, then each collaborator in the order
// they need one another, the controller last, and connects the widgets' events to them: the
// window's own events, the browsers', the media pane's and the catalogue's, and every command of
// the command table (main_commands.h) to its action. This is the one place that knows who answers
// whom; the windows opened from the main window (settings, media settings, about, scrap,
// bookmarks, mail, the searches and the update window) are opened from here.
class DeskAssembly final : private MainController::Steps,
                           private BrowserHost::Articles,
                           private MediaPaneController::Window,
                           private MainWindows {
public:
    // records: where the record files are (record_place).
    DeskAssembly(MainController::Ports ports, RecordPlace records,
                 BrowserHost::Addresses addresses);
    ~DeskAssembly();

    // From now on the main window checks for a new version when UpdateSchedule says so: for a
    // copy that updates itself, whose programs are in program_folder. The check uses a transfer
    // of its own (a QtInet, which the main window owns).
    void check_for_updates(std::filesystem::path program_folder);
    // The main window's load sequence has ended.
    void load_finished();
    // The action of a command: its menu item, and what its buttons, pictures and keys trigger.
    QAction& action(MainCommand command) const;

    MainWindow& form() { return *form_; }
    MainController& controller() { return *controller_; }
    const MainControls& controls() const { return form_->controls(); }
    TrayController& tray() { return *tray_; }

private:
    void connect_window();
    void connect_browsers();
    void connect_media_pane();
    void connect_catalogue();
    void bind_commands();
    void build_menu_bar();
    void build_context_menu(QMenu& menu, ContextMenu which);
    void show_update_window(const std::string& offered);
    void connect_headlines();
    ArticleSource article_source();
    // MediaPaneController::Window
    ViewMode view_mode() const override;
    void open_media_window() override;

    // MainController::Steps
    void add_tray_icon() override;
    void remove_tray_icon() override;
    void close_stores() override;
    void load_bookmark_titles() override;
    void load_verified_radio() override;
    void load_my_radio() override;
    void radio_on() override;
    void version_check() override;
    // MainWindows, and MediaPaneController::Window
    void open_settings() override;
    void open_about() override;
    void open_portal_search() override;
    void open_webmail() override;
    void import_feeds() override;
    void export_feeds() override;
    void import_bookmarks() override;
    void export_bookmarks() override;
    void export_scrapbook() override;
    void make_backup() override;
    void restore_backup() override;
    // BrowserHost::Articles
    void reload_scrapbook() override;
    void open_bookmarks() override;
    void open_mail() override;
    void open_scrap() override;

    MainController::Ports ports_;
    // The folder of the record files; every collaborator reads and writes its files there.
    std::filesystem::path folder_;
    bool installed_;
    std::string version_;
    std::unique_ptr<MainWindow> form_;
    CatalogueControls catalogue_controls_;
    QtInet inet_;
    MediaPaneController media_;
    PopupBlocker popups_;
    SpecialPages special_;
    SiteCatalogue catalogue_;
    ScrapPane* scrap_pane_;  // owned by ScrapbookPane
    std::unique_ptr<WidgetListBox> bookmark_titles_;
    std::unique_ptr<TrayController> tray_;
    std::unique_ptr<AutoStart> auto_start_;
    std::unique_ptr<SearchWindows> searches_;
    std::unique_ptr<MainController> controller_;
    PageZoom zoom_;
    std::unique_ptr<BrowserKeys> keys_;
    std::unique_ptr<MainCommandTargets> targets_;
    // By the position of the command in MainCommand.
    std::vector<QAction*> actions_;  // owned by the window
    UpdateSchedule update_schedule_;
    std::filesystem::path program_folder_;
    std::unique_ptr<VersionCheck> version_check_;
    HeadlineDesk* headlines_ = nullptr;  // owned by the window
    std::unique_ptr<ExchangeDesk> exchange_;
};

}  // namespace presslane
