#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QTimer>

#include "browse/browser_keys.h"
#include "browse/main_controls.h"
#include "common/qt/progress_bar_control.h"
#include "common/qt/widget_control_set.h"
#include "common/screen.h"
#include "shell/main_controller.h"

class QComboBox;
class QFrame;
class QMenu;
class QProgressBar;
class QToolButton;
class QTreeWidget;

namespace presslane {

class CatalogueView;
class ClickLabel;
class FindBar;
class SpokenNotice;
class MediaPaneWidget;
class MenuBarKeys;
class ReadingView;
class QtTrayIcon;
class WebBrowser;

// The main window: builds every pane as a real widget named after its control, the media pane's
// and the catalogue's widgets among them, and forwards the window's own events as its signals. Who
// answers them, and the clicks and keys of its controls, is the assembly's command table. The
// controls are gathered when the window is built: a control the window failed to build stops the
// program there.
class MainWindow : public QMainWindow, public MainController::Frame, public BrowserKeys::Window {
    Q_OBJECT
public:
    // domain: the product web domain shown in the caption until the first page loads.
    explicit MainWindow(const std::string& domain);
    ~MainWindow() override;

    // Looks up the standard icons the window shows, so that building it finds them ready.
    static void preload_icons();

    const WidgetControlSet& control_set() const { return controls_; }
    const MainControls& controls() const { return *typed_; }
    // The picture, image or label control of that name; throws MissingControl for any other.
    ClickLabel& click_label(MainControl id) const;
    // The widget of a control a click on which gives a command: a toolbar button, or a picture,
    // image or label.
    QWidget& command_widget(MainControl id) const;

    WebBrowser& main_browser() { return *main_browser_; }
    WebBrowser& scrap_preview() { return *scrap_preview_; }
    WebBrowser& popup_sink() { return *popup_sink_; }
    ProgressBarControl& progress() { return *progress_port_; }
    QComboBox& address_box() { return *address_box_; }
    QFrame& scrapbook_pane() { return *panes_[5]; }
    QTreeWidget& scrap_list() { return *scrap_list_; }
    MediaPaneWidget& media_pane() { return *media_; }
    CatalogueView& catalogue() { return *catalogue_; }
    QtTrayIcon& tray_icon() { return *tray_icon_; }
    // The tray icon's menu, filled each time it opens.
    QMenu& tray_menu() { return *tray_menu_; }
    // The clock's tick, once a second once started.
    QTimer& clock_timer() { return clock_timer_; }

    // Shows the window, then gives the frame the outer geometry call_width asked for: before the
    // window manager has framed the window its frame size is unknown.
    void show_window() override;
    void close_window() override;
    void maximise_window() override;
    // Closes the program's other shown top-level windows, at most eleven.
    void close_program_windows() override;

    // Shows the text in the status bar and has a screen reader speak it: what a person must hear
    // wherever the focus is (a download saved or refused, a page without an article).
    void show_status(const std::string& text);
    // Has a screen reader speak the text, the status bar left as it is.
    void announce(const QString& text);
    // Has a screen reader say the page's address with the address box, which keeps its text.
    void show_page_address(const QString& address);
    void focus_address() override;
    void focus_catalogue() override;
    void focus_menu_bar() override;
    bool find_shown() const override;
    void show_find(Browser& browser) override;
    void hide_find() override;
    void toggle_reading_view(Browser& browser) override;
    // F7: the headline board, which the assembly builds.
    void toggle_headlines() override;
    void search_headlines() override;
    std::function<void()> on_headlines;
    std::function<void()> on_search_headlines;

signals:
    void resized();
    // The window became the active window.
    void activated();
    // The close box, or a close request from the window system.
    void closeRequested();
    // Enter in the address box, with the text as typed.
    void addressEntered(const QString& typed);
    // The pointer moved over the client area, the toolbar, the bottom bar or the tool strip.
    void pointerMoved();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClickLabel* picture(MainControl id, const QString& text, QWidget* parent,
                        const QString& tooltip, int left, int top, int width, int height);
    void build_toolbar();
    void build_category_row();
    void build_address_bar();
    void build_browsers();
    void build_bottom_bar();
    void build_tool_strip();
    void build_media_pane();
    void build_tray();
    // The controls Tab reaches inside a region of the window, in their present order.
    std::vector<QWidget*> tab_stops_in(QWidget* region) const;
    void set_tab_order();
    void apply_held_frame();
    void hold_frame_tick();

    WidgetControlSet controls_;
    QWidget* client_;
    WebBrowser* main_browser_ = nullptr;
    WebBrowser* scrap_preview_ = nullptr;
    WebBrowser* popup_sink_ = nullptr;
    QTreeWidget* scrap_list_ = nullptr;
    // StartPagePane .. EntertainmentPane and ScrapbookPane, the panes of the category row.
    QFrame* panes_[6] = {};
    QFrame* media_frame_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QToolButton* toolbar_buttons_[7] = {};
    QProgressBar* progress_ = nullptr;
    std::unique_ptr<ProgressBarControl> progress_port_;
    QComboBox* address_box_ = nullptr;
    QTimer clock_timer_;
    // After the window is shown: the frame call_width asked for, and the borders it was given with.
    static constexpr int kFrameHoldTicks = 40;  // of 50 ms
    QTimer frame_hold_;
    int frame_hold_ticks_ = 0;
    Rect held_frame_;
    QSize held_borders_;
    bool tab_order_set_ = false;
    bool tab_order_pending_ = false;
    MediaPaneWidget* media_ = nullptr;  // owned by media_frame_
    std::unique_ptr<CatalogueView> catalogue_;
    QtTrayIcon* tray_icon_ = nullptr;      // owned by the window
    QMenu* tray_menu_ = nullptr;           // owned by the window
    FindBar* find_bar_ = nullptr;          // owned by the client area
    SpokenNotice* notice_ = nullptr;       // owned by the bottom bar
    ReadingView* reading_view_ = nullptr;  // owned by the window
    MenuBarKeys* menu_keys_ = nullptr;     // owned by the menu bar
    std::optional<MainControls> typed_;
};

}  // namespace presslane
