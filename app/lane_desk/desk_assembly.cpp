/*
 * Builds the main window and wires it to every object that answers it. The initialiser list
 * creates the window first, then the media, popup, special-page, catalogue, scrap and search
 * collaborators from its widgets. The constructor body adds the tray, the main controller, the key
 * handler and the command targets, and only then wires the window, browser, media and catalogue
 * events and binds each command to one QAction. The class implements several narrow interfaces
 * (controller steps, article hooks, media window, main windows), so the controller and panes call
 * back into it, and most of those calls forward to one collaborator or open a dialog. The update
 * check stays off until check_for_updates arms it; it then fires from the event loop when
 * UpdateSchedule agrees.
 */
#include "lane_desk/desk_assembly.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWindow>

#include "backup/backup_controller.h"
#include "bookmarks/bookmark_file.h"
#include "bookmarks/qt/bookmarks_dialog.h"
#include "bookmarks/qt/widget_list_box.h"
#include "browse/article_source.h"
#include "browse/qt/catalogue_view.h"
#include "browse/qt/download_saver.h"
#include "browse/qt/web_browser.h"
#include "common/dialogs.h"
#include "common/endpoints.h"
#include "common/shell.h"
#include "common/qt/click_label.h"
#include "exchange/qt/exchange_desk.h"
#include "headlines/qt/headline_board_pane.h"
#include "headlines/qt/headline_desk.h"
#include "mail/qt/mail_dialog.h"
#include "media/qt/media_controls_widget.h"
#include "media/qt/media_pane_widget.h"
#include "media/qt/media_settings_dialog.h"
#include "media/qt/mpv_player.h"
#include "scrap/qt/scrap_dialog.h"
#include "scrap/qt/scrap_pane.h"
#include "scrap/scrap_book.h"
#include "search/qt/search_windows.h"
#include "settings/qt/settings_dialog.h"
#ifdef _WIN32
#include "settings/win/registry_auto_start.h"
#else
#include "settings/linux/xdg_auto_start.h"
#endif
#include "lane_desk/main_menu.h"
#include "shell/qt/about_dialog.h"
#include "shell/qt/progress_dialog.h"
#include "shell/qt/qt_tray_icon.h"
#include "shell/tray_controller.h"
#include "update_client/qt/download_dialog.h"
#include "update_client/release_installer.h"
#include "update_client/release_key.h"
#include "update_client/update_controller.h"
#include "update_client/version_check.h"

namespace presslane {
namespace {

// The version request blocks the main window; a server that accepts the connection and then
// stays silent must not keep it blocked for long.
constexpr int kVersionTimeoutMs = 5000;

}  // namespace

// Members initialise in the header's declaration order, so form_ exists before any initialiser
// reads its widgets, and inet_ is already constructed when media_ is handed a reference to it. The
// lambdas given to special_ and catalogue_ call controller_, which stays null until the body
// creates it, so they must not run during construction.
DeskAssembly::DeskAssembly(MainController::Ports ports, RecordPlace records,
                           BrowserHost::Addresses addresses)
    : ports_(ports),
      folder_(std::move(records.folder)),
      installed_(records.installed),
      version_(addresses.version),
      form_(std::make_unique<MainWindow>(addresses.domain)),
      catalogue_controls_(form_->control_set()),
      media_(
          form_->controls(),
          MediaPaneController::Ports{ports.dialogs, ports.pump, inet_, form_->media_pane().player(),
                                     form_->media_pane().channel_items(), form_->main_browser()},
          folder_,
          MediaPaneController::Addresses{endpoints::verified_radio_list(),
                                         endpoints::radio_guide()},
          form_->media_pane(), *this),
      popups_(form_->main_browser(), form_->popup_sink(),
              form_->controls()[MainControl::PopupsTool], ports.dialogs, ports.pump),
      special_(
          form_->main_browser(), ports.dialogs, ports.pump,
          {endpoints::translation_gateway(), endpoints::all_newspapers(), endpoints::home_page(),
           endpoints::ranking(), endpoints::breaking_news(), endpoints::article_search()},
          {[this] { controller_->install_menu(); },
           [this] { ProgressDialog::show_modal(ports_.pump, ports_.clock, form_.get()); }}),
      catalogue_(catalogue_controls_, {form_->main_browser(), ports.pump, ports.shell, special_},
                 endpoints::home_page(), {[this] { controller_->install_menu(); }}),
      scrap_pane_(new ScrapPane(&form_->scrapbook_pane(), &form_->scrap_list(),
                                form_->scrap_preview(), ports.dialogs, ports.pump, folder_)),
      bookmark_titles_(std::make_unique<WidgetListBox>(&form_->address_box())),
#ifdef _WIN32
      auto_start_(std::make_unique<RegistryAutoStart>()),
#else
      auto_start_(std::make_unique<XdgAutoStart>(default_autostart_folder())),
#endif
      searches_(std::make_unique<SearchWindows>(
          form_->controls()[MainControl::MainWindow], form_->controls()[MainControl::StatusPane],
          form_->main_browser(), ports.dialogs, ports.pump, ports.clock, form_.get())),
      zoom_(folder_) {
    // The tray callbacks below capture this reference to the window that form_ owns, rather than
    // going through form_ each time.
    MainWindow& form = *form_;
    tray_ = std::make_unique<TrayController>(
        form.tray_icon(), ports.clock,
        TrayController::Window{[&form] {
                                   // Visibility is tested first, so a window that is both hidden
                                   // and minimised reports Hidden; minimised is tested before
                                   // maximised, so a minimised maximised window reports Minimised.
                                   if (!form.isVisible())
                                       return TrayController::WindowState::Hidden;
                                   if (form.isMinimized())
                                       return TrayController::WindowState::Minimised;
                                   if (form.isMaximized())
                                       return TrayController::WindowState::Maximised;
                                   return TrayController::WindowState::Normal;
                               },
                               [&form] {
                                   // The window is minimised and then hidden; because visibility
                                   // is tested first, the query above then reports Hidden.
                                   form.showMinimized();
                                   form.hide();
                               },
                               [&form] {
                                   // showNormal undoes both the minimise and the hide, raise puts
                                   // the window on top and activateWindow gives it the keyboard
                                   // focus.
                                   form.showNormal();
                                   form.raise();
                                   form.activateWindow();
                               }});
    // Each message the tray icon raises goes to tray_, which reads the window only through the
    // three lambdas above.
    form.tray_icon().on_message = [this](int message) { tray_->icon_message(message); };

    // The controller is made after the tray and every collaborator it is handed; this object fills
    // two of the four peers, once for each interface it provides there.
    controller_ = std::make_unique<MainController>(
        BrowserHost::Browsers{form.main_browser(), form.scrap_preview(), form.popup_sink()},
        form.controls(), catalogue_controls_, form.progress(), ports, folder_, std::move(addresses),
        MainController::Peers{form, *this, popups_, *this});
    // keys_ needs the controller's browser host, so it must follow controller_; zoom_ was already
    // built in the initialiser list.
    keys_ = std::make_unique<BrowserKeys>(controller_->host(), form, zoom_, ports.dialogs,
                                          key_help_text());
    // The targets gather every object a command handler may act on, plus the USER environment
    // variable (empty when unset) and the file system root as strings; handlers receive them as
    // *targets_ when an action fires.
    targets_ = std::make_unique<MainCommandTargets>(MainCommandTargets{
        *controller_, controller_->host(), *keys_, catalogue_, special_, media_,
        form.media_pane().strip().controller(), *this, qEnvironmentVariable("USER").toStdString(),
        QDir::rootPath().toStdString()});
    // Wiring waits until targets_ exists: bind_commands builds the context menus, whose first
    // refresh asks each command row for its entry against *targets_ straight away.
    connect_window();
    connect_browsers();
    connect_media_pane();
    connect_catalogue();
    bind_commands();
    scrap_pane_->keep_pages(&form.scrap_preview(),
                            [&form](const std::string& text) { form.show_status(text); });
    // The pane's export request runs the ExportScrapbook action, so it goes through the same
    // handler as the menu item and key.
    QObject::connect(scrap_pane_, &ScrapPane::exportRequested, &form,
                     [this] { action(MainCommand::ExportScrapbook).trigger(); });
    // Files the pages offer, in any browser of the program; their progress and end show where
    // the load progress does.
    new DownloadSaver(
        QWebEngineProfile::defaultProfile(),
        [&form](const std::string& text, bool outcome) {
            if (outcome) {
                form.show_status(text);
            } else {
                form.controls()[MainControl::StatusLabel].set_caption(text);
            }
        },
        &form);
    // Headlines come last: ExchangeDesk needs the headline service, and the board's buttons
    // trigger actions that bind_commands has already made.
    connect_headlines();
}

// Defined here, where the types held by unique_ptr are complete. Members are destroyed in reverse
// declaration order, so exchange_, the version check and controller_ go before form_, and form_
// outlives every collaborator declared after it.
DeskAssembly::~DeskAssembly() = default;

// The followed papers' headlines: the follow control in the address box, the board over the main
// browser with its tool after the toolbar's buttons and its key, and the tray's notice.
void DeskAssembly::connect_headlines() {
    MainWindow& form = *form_;
    // Returns the QWidget behind a control; the cast takes the control with that id to be a
    // WidgetControl.
    auto widget = [&form](MainControl id) {
        return static_cast<WidgetControl&>(form.controls()[id]).widget();
    };
    headlines_ = new HeadlineDesk(
        HeadlineDesk::Context{widget(MainControl::ToolbarPane), widget(MainControl::PopupsTool),
                              form.main_browser(), *form.address_box().lineEdit(), &form, folder_,
                              [&form](const std::string& text) { form.show_status(text); },
                              [this, &form](const std::string& address) {
                                  // When the scrap view is in front, the ShowNewspapers action
                                  // switches back first, so the navigation happens in a main
                                  // browser that is shown.
                                  if (controller_->host().scrap_view())
                                      action(MainCommand::ShowNewspapers).trigger();
                                  form.main_browser().show();
                                  form.main_browser().navigate(address);
                              },
                              [&form] { return form.isVisible() && !form.isMinimized(); },
                              [&form](const std::string& title, const std::string& text) {
                                  form.tray_icon().show_notice(title, text);
                              },
                              [&form] {
                                  form.showNormal();
                                  form.raise();
                                  form.activateWindow();
                              }});
    // The window's headline keys reach headlines_ only through these hooks, which are set once
    // headlines_ exists.
    form.on_headlines = [this] { headlines_->toggle_board(); };
    form.on_search_headlines = [this] { headlines_->search_board(); };
    form.tray_icon().on_notice_clicked = [this] { headlines_->open_from_notice(); };
    // ExchangeDesk takes the headline service and a callback that reloads the bookmark titles in
    // the address box.
    exchange_ = std::make_unique<ExchangeDesk>(ExchangeDesk::Context{
        &form, folder_, headlines_->service(), ports_.dialogs, [this] { load_bookmark_titles(); }});
    // The board's own buttons give the commands of the menu bar and the keys.
    headlines_->board().on_import = [this] { action(MainCommand::ImportFeeds).trigger(); };
    headlines_->board().on_export = [this] { action(MainCommand::ExportFeeds).trigger(); };
    // start is called only once the hooks and the exchange desk are in place.
    headlines_->start();
}

// The media pane asks this for the view mode, which lives in the controller's layout state.
ViewMode DeskAssembly::view_mode() const { return controller_->layout_state().view_mode; }

void DeskAssembly::add_tray_icon() { tray_->add_tray_icon(); }

void DeskAssembly::remove_tray_icon() { tray_->remove_tray_icon(); }

// Closing the stores means closing the headline store.
void DeskAssembly::close_stores() { headlines_->close_store(); }

void DeskAssembly::load_verified_radio() { media_.load_verified_radio(); }

void DeskAssembly::load_my_radio() { media_.load_my_radio(); }

void DeskAssembly::radio_on() { media_.radio_on(); }

// version_check_ stays null until this runs, so version_check and load_finished do nothing before
// it.
void DeskAssembly::check_for_updates(std::filesystem::path program_folder) {
    program_folder_ = std::move(program_folder);
    // This transfer has its own timeout and is parented to the window, which deletes it; any reply
    // body is capped at kMaxVersionTextBytes.
    auto* inet = new QtInet(kVersionTimeoutMs, form_.get());
    inet->set_body_limit(qint64(kMaxVersionTextBytes));
    version_check_ = std::make_unique<VersionCheck>(
        *inet, ports_.dialogs, endpoints::program_version(), endpoints::version_file(),
        [this](const std::string& offered) { show_update_window(offered); });
    // When focus moves to another window of the program, the schedule hears of it together with
    // whether a check is in flight. A null window (no window of the program has focus) and the
    // main window itself are ignored.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, form_.get(),
                     [this](QWindow* window) {
                         if (!window || window == form_->windowHandle()) return;
                         update_schedule_.other_window_focused(version_check_->running());
                     });
}

// The check itself runs from the event loop, never inside the activation or the load's waits.
void DeskAssembly::version_check() {
    // Because of the short-circuit, activations before check_for_updates never reach the schedule;
    // the zero-delay single shot runs CheckForUpdate after activate has returned.
    if (version_check_ && update_schedule_.main_window_activated()) {
        QTimer::singleShot(0, form_.get(), [this] { version_check_->CheckForUpdate(); });
    }
}

void DeskAssembly::load_finished() {
    // Likewise, the end of the load is reported to the schedule only once checks are armed, and a
    // due check is deferred to the next pass of the event loop.
    if (version_check_ && update_schedule_.load_finished()) {
        QTimer::singleShot(0, form_.get(), [this] { version_check_->CheckForUpdate(); });
    }
}

void DeskAssembly::show_update_window(const std::string& offered) {
    // Lives until the program ends: every way out of the window ends the process.
    auto* window = new DownloadDialog(
        "PressLane 업데이트",
        "네트웍 상태가 좋지 않아 다운로드가 되지 않으면 여기를 눌러 취소해 주세요");
    window->setObjectName("UpdateDialog");
    // netTemp, the window's own transfer component, fetches the release signatures.
    auto* net_temp = new QtInet(0, window);
    // The signature transfer is parented to the update window and capped at the installer's limit
    // for signature bytes.
    net_temp->set_body_limit(qint64(ReleaseInstaller::kMaxSignatureBytes));
    // The installer gets the signature transfer, the pump and a ReleaseSignature built from
    // release_public_key(), and is then told which version the check offered.
    auto* installer =
        new ReleaseInstaller(*net_temp, ports_.pump, ReleaseSignature(release_public_key()),
                             endpoints::program_version());
    installer->offer(offered);
    // The controller drives the window's controls, progress and file download through the
    // installer, and receives program_folder_ as check_for_updates set it.
    auto* controller =
        new UpdateController(window->controls(), window->progress(), window->file_down(),
                             *installer, {ports_.pump, ports_.clock, ports_.shell}, program_folder_,
                             endpoints::updater_program(), endpoints::home_page());
    window->connect_to(*controller);
    window->setModal(true);
    // exec blocks here in a nested event loop until the modal dialog closes.
    window->exec();
}

void DeskAssembly::open_about() {
    // installed_ and version_ come from the records and addresses given to the constructor.
    AboutDialog::open(version_, endpoints::home_page(), installed_, form_.get());
}

void DeskAssembly::open_portal_search() { searches_->open_portal_search(); }

void DeskAssembly::open_webmail() { searches_->open_webmail(); }

void DeskAssembly::import_feeds() { exchange_->import_feeds(); }

void DeskAssembly::export_feeds() { exchange_->export_feeds(); }

void DeskAssembly::import_bookmarks() { exchange_->import_bookmarks(); }

void DeskAssembly::export_bookmarks() { exchange_->export_bookmarks(); }
namespace {

// Where a file the reader writes out is first offered: the documents folder, else the home.
QString offered_folder() {
    // Example: if the documents location does not exist on disk, the home folder is offered
    // instead.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

// The chosen name with the ending of the chosen kind when the reader typed none.
std::filesystem::path with_ending(QString chosen, const QString& ending) {
    // Example: "notes" with ".zip" becomes "notes.zip", while "notes.txt" keeps its own ending and
    // gets none added.
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += ending;
    return std::filesystem::path(chosen.toStdString());
}

}  // namespace

void DeskAssembly::export_scrapbook() {
    const QString epub = "전자책 EPUB (*.epub)";
    const QString page = "인쇄용 웹 페이지 (*.html)";
    // kind starts as the EPUB filter; the dialog overwrites it with the filter the reader leaves
    // selected, and that choice picks the ending below.
    QString kind = epub;
    const QString chosen = QFileDialog::getSaveFileName(
        form_.get(), ScrapBookExport::kTitle, offered_folder() + "/프레스레인 스크랩북.epub",
        epub + ";;" + page, &kind);
    // An empty name means the dialog was cancelled, and nothing is written.
    if (chosen.isEmpty()) return;
    // Example: "/home/r/book" saved under the web page filter becomes "/home/r/book.html"; under
    // the EPUB filter it becomes "/home/r/book.epub".
    ScrapBookExport(ports_.dialogs, folder_)
        .run(scrap_pane_->controller().book_scraps(),
             with_ending(chosen, kind == page ? ".html" : ".epub"));
}

void DeskAssembly::make_backup() {
    // The suggested file name comes from BackupController for the current time and is placed in
    // the offered folder.
    const QString chosen = QFileDialog::getSaveFileName(
        form_.get(), BackupController::kMakeTitle,
        offered_folder() + "/" +
            QString::fromStdString(BackupController::suggested_name(std::time(nullptr))),
        "백업 파일 (*.zip)");
    if (chosen.isEmpty()) return;
    // No follow-up step is passed for making a backup; only a restore ends the program.
    BackupController(ports_.dialogs, folder_, version_, {}).make(with_ending(chosen, ".zip"));
}

void DeskAssembly::restore_backup() {
    // The second filter lets any file be picked, not only zip files.
    const QString chosen =
        QFileDialog::getOpenFileName(form_.get(), BackupController::kRestoreTitle, offered_folder(),
                                     "백업 파일 (*.zip);;모든 파일 (*)");
    if (chosen.isEmpty()) return;
    BackupController(ports_.dialogs, folder_, version_, [this] {
        // The restored records are read by a new start of the program. This one ends without
        // its closing steps, which would write the window's size and what it holds over them.
        tray_->remove_tray_icon();
        // The headline store is closed before the process ends, just as close_stores does on a
        // normal exit.
        headlines_->close_store();
        // The same executable is started again with no arguments. If that start fails, the reader
        // is told to restart by hand, and the process ends either way.
        if (!ports_.shell.start_process(QCoreApplication::applicationFilePath().toStdString(),
                                        {})) {
            ports_.dialogs.message("프로그램을 다시 시작하지 못했습니다. 직접 다시 시작해 주세요.",
                                   "알림");
        }
        ports_.shell.end_process();
    }).restore(chosen.toStdString());
}

void DeskAssembly::reload_scrapbook() { scrap_pane_->controller().read_again(); }

// The main window's own events: its size, activation and close, the clock, the address box and the
// pointer over the panes and the pictures that answer it.
void DeskAssembly::connect_window() {
    MainWindow& form = *form_;
    MainController& controller = *controller_;
    BrowserHost& host = controller.host();
    // Each window event maps to one controller step; a pointer move re-installs the menu.
    QObject::connect(&form, &MainWindow::resized, &form, [&controller] { controller.resize(); });
    QObject::connect(&form, &MainWindow::activated, &form,
                     [&controller] { controller.activate(); });
    QObject::connect(&form, &MainWindow::closeRequested, &form,
                     [&controller] { controller.unload(); });
    QObject::connect(&form, &MainWindow::pointerMoved, &form,
                     [&controller] { controller.install_menu(); });
    QObject::connect(&form.clock_timer(), &QTimer::timeout, &form,
                     [&controller] { controller.tick_clock(); });
    // A one-second interval gives one clock tick per second.
    form.clock_timer().setInterval(1000);
    form.clock_timer().start();

    QObject::connect(&form, &MainWindow::addressEntered, &form,
                     [&host](const QString& typed) { host.enter_address(typed.toStdString()); });
    // The activated index is ignored; the combo box's current text is taken as the bookmark to
    // open.
    QObject::connect(&form.address_box(), qOverload<int>(&QComboBox::activated), &form,
                     [&form, &host](int) {
                         host.pick_bookmark(form.address_box().currentText().toStdString());
                     });
    // Moving the pointer over the address notice picture hides the notice; moving it over the
    // media channel button shows the media tip.
    QObject::connect(&form.click_label(MainControl::AddressNoticePicture), &ClickLabel::mouseMoved,
                     &form, [&host] { host.hide_address_notice(); });
    QObject::connect(&form.click_label(MainControl::MediaChannelButton), &ClickLabel::mouseMoved,
                     &form, [&host] { host.show_media_tip(); });
}

// The browsers' events: MainBrowser's load to the browser host, the popups it opens to the popup
// blocker, the size of each page and Ctrl+wheel to the keys, and what a page sends elsewhere to
// the desktop's browser.
void DeskAssembly::connect_browsers() {
    MainWindow& form = *form_;
    BrowserHost& host = controller_->host();
    WebBrowser& main_browser = form.main_browser();
    // The popup blocker picks the target for each new window the page asks for, told whether the
    // reader caused it.
    main_browser.on_new_window = [this](bool by_user) {
        return popups_.new_window_target(by_user);
    };
    main_browser.on_progress_change = [&host](int p, int m) { host.page_progress(p, m); };
    main_browser.on_title_change = [&host] { host.title_change(); };
    main_browser.on_before_navigate = [&host](const std::string&) { host.before_navigate(); };
    main_browser.on_document_complete = [&host] { host.document_complete(); };
    main_browser.on_document_mouse_over = [&host] { host.page_mouse_over(); };
    // A load that ends is spoken with the page's title, wherever the focus is.
    QObject::connect(&main_browser, &QWebEngineView::loadFinished, &form,
                     [&form, &main_browser](bool ok) {
                         // Only a load that succeeds is announced, and the title is read when the
                         // signal arrives.
                         if (ok) form.announce(main_browser.title() + " 읽기 완료");
                     });
    QObject::connect(&main_browser, &QWebEngineView::urlChanged, &form,
                     [&form](const QUrl& url) { form.show_page_address(url.toDisplayString()); });
    BrowserKeys& keys = *keys_;
    // The main browser and the scrap preview both get the zoom wheel, address-change and
    // open-elsewhere hooks; the popup sink gets none of them.
    for (WebBrowser* browser : {&form.main_browser(), &form.scrap_preview()}) {
        browser->on_zoom_wheel = [&keys](int notches) { keys.zoom_wheel(notches); };
        // The browser pointer is captured so the keys know which browser's address changed.
        QObject::connect(browser, &QWebEngineView::urlChanged, &form,
                         [&keys, browser] { keys.address_changed(*browser); });
        browser->on_open_elsewhere = [this](const std::string& address) {
            ports_.shell.open_in_default_browser(address);
        };
    }
}

// The media pane's player, list and drag; its buttons are commands.
void DeskAssembly::connect_media_pane() {
    MediaPaneWidget& pane = form_->media_pane();
    MediaPaneController& media = media_;
    MpvPlayer& player = pane.player();
    // The down and up events pass their four values through unchanged; a double click drops them
    // and only toggles full screen.
    player.on_mouse_down = [&media](int b, int s, float x, float y) {
        media.player_mouse_down(b, s, x, y);
    };
    player.on_mouse_up = [&media](int b, int s, float x, float y) {
        media.player_mouse_up(b, s, x, y);
    };
    player.on_dbl_click = [&media](int, int, float, float) { media.toggle_full_screen(); };
    // Choosing a channel plays it; a drop is routed by where it lands, on the pane or on the
    // browser.
    QObject::connect(&pane.channel_choice(), &QComboBox::activated, &pane,
                     [&media] { media.play_chosen_channel(); });
    QObject::connect(&pane, &MediaPaneWidget::droppedOnPane, &pane,
                     [&media](float x, float y) { media.drop_on_pane(x, y); });
    QObject::connect(&pane, &MediaPaneWidget::droppedOnBrowser, &pane,
                     [&media](float x, float y) { media.drop_on_browser(x, y); });
}

// The catalogue's labels and logos, by the mouse and by the keyboard; the start pane's pictures
// are commands.
void DeskAssembly::connect_catalogue() {
    CatalogueView& view = form_->catalogue();
    SiteCatalogue& catalogue = catalogue_;
    // Labels are identified by menu index and logos by array and member; each view signal maps to
    // exactly one catalogue call.
    QObject::connect(&view, &CatalogueView::labelClicked, &view,
                     [&catalogue](std::size_t menu) { catalogue.toggle_menu(menu); });
    QObject::connect(
        &view, &CatalogueView::labelMouseMoved, &view,
        [&catalogue](std::size_t menu, int x, int y) { catalogue.rest_on_label(menu, x, y); });
    QObject::connect(&view, &CatalogueView::logoClicked, &view,
                     [&catalogue](int array, int member) { catalogue.open_logo(array, member); });
    QObject::connect(&view, &CatalogueView::menuOpened, &view,
                     [&catalogue](std::size_t menu) { catalogue.open_menu(menu); });
    QObject::connect(&view, &CatalogueView::menuClosed, &view,
                     [&catalogue](std::size_t menu) { catalogue.close_menu(menu); });
}

// One action per command of the table, running the command's handler. The command's menu item
// shows the action; its buttons, pictures and keys trigger it. The keys are shortcuts of their
// own rather than the action's: a shortcut of the action would be written beside its menu item.
void DeskAssembly::bind_commands() {
    MainWindow& form = *form_;
    // actions_ holds one slot per table row and is filled by each row's command value, so every
    // command value must be below the row count; action() uses at(), which throws
    // std::out_of_range past the end.
    actions_.assign(main_commands().size(), nullptr);
    for (const MainCommandRow& row : main_commands()) {
        // Each action is parented to the window, which deletes it; actions_ holds only plain
        // pointers.
        auto* action = new QAction(&form);
        action->setObjectName(QString::fromUtf8(row.name));
        // The handler is copied into the lambda and runs against *targets_ each time the action
        // triggers.
        QObject::connect(action, &QAction::triggered, &form,
                         [this, handler = row.handler] { handler(*targets_); });
        actions_[static_cast<std::size_t>(row.command)] = action;
        for (MainControl id : row.controls) {
            QWidget& widget = form.command_widget(id);
            // A control that is a button triggers the action on clicked; any other control is
            // taken as a ClickLabel and triggers it on its own click.
            if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
                QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
            } else {
                QObject::connect(&form.click_label(id), &ClickLabel::clicked, action,
                                 &QAction::trigger);
            }
        }
        for (const std::string& key : row.keys) {
            // Window-wide: the keys work from the address box and from inside a page alike.
            auto* shortcut = new QShortcut(QKeySequence(QString::fromStdString(key)), &form);
            shortcut->setContext(Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
        }
    }
    // Menus come last because they only add the actions made above.
    build_menu_bar();
    build_context_menu(form.tray_menu(), ContextMenu::Tray);
    build_context_menu(form.media_pane().context_menu(), ContextMenu::MediaPane);
}

// The menu bar as main_menu() lays it out, each item the action of its command.
void DeskAssembly::build_menu_bar() {
    QMenuBar* bar = form_->menuBar();
    // The text is set on the shared action, so the caption changes everywhere that action appears;
    // if the command is also in a context menu, that menu's refresh rewrites the caption each time
    // the menu opens.
    auto action_of = [this](MainCommand command, const std::string& caption) {
        QAction& item = action(command);
        item.setText(QString::fromStdString(caption));
        return &item;
    };
    for (const Menu& menu : main_menu()) {
        QMenu* drop = bar->addMenu(QString::fromStdString(menu.caption));
        drop->setObjectName(QString::fromStdString(menu.name));
        // A title that is a command of its own drops a menu of that one command: a title without
        // a menu would end the keyboard's walk along the bar, the keys going to the window.
        if (menu.items.empty()) {
            // A title with neither items nor a command stays an empty menu; a command title gets a
            // single item with a fixed caption, not menu.caption.
            if (menu.command)
                drop->addAction(action_of(*menu.command, "프레스레인 홈페이지로 가기"));
            continue;
        }
        for (const MenuItem& item : menu.items) {
            // Separator rows add a divider; every other row adds its command's action under the
            // row's caption.
            if (item.separator()) {
                drop->addSeparator();
            } else {
                drop->addAction(action_of(*item.command, item.caption));
            }
        }
    }
}

// A context menu of the commands that name it, each its command's action; as the menu opens, each
// action takes the caption and enabled state its row gives for that moment.
void DeskAssembly::build_context_menu(QMenu& menu, ContextMenu which) {
    // commands is copied into refresh, so the lambda stays valid after this call returns.
    const std::vector<MainCommand> commands = context_menu_commands(which);
    auto refresh = [this, commands] {
        for (MainCommand command : commands) {
            const MenuEntry entry = main_command(command).entry(*targets_);
            action(command).setText(QString::fromStdString(entry.caption));
            action(command).setEnabled(entry.enabled);
        }
    };
    for (MainCommand command : commands) menu.addAction(&action(command));
    // The first refresh runs now, so the actions hold their captions and enabled states before the
    // menu first opens.
    refresh();
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, refresh);
}

QAction& DeskAssembly::action(MainCommand command) const {
    // Example: the command whose value is 3 returns the action that bind_commands stored at
    // actions_[3].
    return *actions_.at(static_cast<std::size_t>(command));
}

// The active browser is looked up each time the source asks for it, not when the source is made.
ArticleSource DeskAssembly::article_source() {
    return {form_->main_browser(),
            [this]() -> const Browser& { return controller_->host().active_browser(); },
            endpoints::home_page()};
}

void DeskAssembly::load_bookmark_titles() {
    // Fills the address box's list from the records in folder_.
    presslane::load_bookmark_titles(*bookmark_titles_, folder_);
}

void DeskAssembly::open_settings() {
    SettingsDialog::open(
        {ports_.dialogs, ports_.pump, ports_.screen, *auto_start_, form_->main_browser(),
         form_->controls()[MainControl::MainWindow], folder_,
         // The path as the platform writes it: "C:\\...\\lane_desk.exe" on Windows.
         QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString()},
        form_.get());
}

void DeskAssembly::open_media_window() {
    // The media settings window lives on the stack for the duration of run.
    MediaSettingsDialog window(
        MediaSettingsDialog::Context{ports_.dialogs, ports_.pump, ports_.clock,
                                     form_->main_browser(), form_->media_pane().player(),
                                     form_->controls()[MainControl::MediaPane],
                                     form_->controls()[MainControl::StatusLabel], folder_},
        form_.get());
    window.run();
}

void DeskAssembly::open_scrap() {
    // The page is kept from the browser the scrap was taken from, as the reader sees it.
    const Browser& active = controller_->host().active_browser();
    // Browsers are compared by address: the preview is used only when it is the active browser,
    // and every other case maps to the main browser.
    WebBrowser* shown =
        &active == &form_->scrap_preview() ? &form_->scrap_preview() : &form_->main_browser();
    ScrapDialog::open(
        article_source(), ports_.dialogs, ports_.clock, folder_, form_.get(),
        [this, shown](const ScrapRow& row) { scrap_pane_->keep(shown->page(), row); });
}

void DeskAssembly::open_bookmarks() {
    BookmarksDialog::open(form_->main_browser(), ports_.dialogs, ports_.pump, folder_,
                          {[this] {
                               action(MainCommand::ShowNewspapers).trigger();
                               form_->main_browser().show();
                           },
                           [this] { load_bookmark_titles(); }},
                          form_.get());
}

void DeskAssembly::open_mail() {
    // Mail uses the same article source as the scrap dialog, so it also reads the browser that is
    // active at that moment.
    MailDialog::open(article_source(), endpoints::mail_form(), ports_.dialogs, ports_.pump,
                     ports_.clock, folder_, form_.get());
}

}  // namespace presslane
