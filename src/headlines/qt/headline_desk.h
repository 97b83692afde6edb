#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QWidget;

namespace presslane {

class FeedFollowControl;
class FeedService;
class HeadlineBoardPane;
class WebBrowser;

// The followed papers' headlines in the main window: the feed service, the follow control in the
// address box, the board laid over the main browser and its tool in the toolbar, and the tray's
// notice of new headlines while the window is out of sight. The main window's assembly builds
// one and hands it what it needs of the window.
class HeadlineDesk : public QObject {
    Q_OBJECT
public:
    struct Context {
        QWidget* toolbar;              // the board's tool goes into it, after `tool_before`
        QWidget* tool_before;          // the toolbar's last button
        WebBrowser& main_browser;      // the board lies over it; articles open in it
        QLineEdit& address_box;        // the follow control sits at its end
        QWidget* window;               // the main window: the parent of the follow windows
        std::filesystem::path folder;  // the record folder
        // The status bar's text.
        std::function<void(const std::string& text)> status;
        // Shows the main browser (leaving the scrapbook) with this address.
        std::function<void(const std::string& address)> open_article;
        // Whether the main window is shown and not minimised.
        std::function<bool()> window_in_sight;
        // The tray's notice; a click on it is to call open_from_notice.
        std::function<void(const std::string& title, const std::string& text)> notify;
        // Brings the main window back to its normal state, shown and raised.
        std::function<void()> show_window;
    };

    explicit HeadlineDesk(Context context);
    ~HeadlineDesk() override;

    // Starts the refresh of the followed feeds: at once, then on the settings' interval.
    void start();
    // Closes the headline store for the end of the process; nothing is refreshed after it.
    void close_store();
    void toggle_board();
    void show_board();
    void hide_board();
    bool board_shown() const;
    // The reader clicked the tray's notice: the window comes back with the board, filtered to the
    // watched words when the notice was about them.
    void open_from_notice();
    // The board shows with the keyboard in its search box.
    void search_board();

    FeedService& service() { return *service_; }
    HeadlineBoardPane& board() { return *board_; }
    FeedFollowControl& follow_control() { return *follow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the page under the board out of the Tab order (and puts it back as it was).
    void page_takes_tab(bool takes);
    void place_board();
    void show_unread();
    void refreshed(const QMap<QString, int>& new_per_feed);

    Context context_;
    FeedService* service_;
    HeadlineBoardPane* board_;
    FeedFollowControl* follow_;
    QToolButton* tool_;
    // The document the main browser shows, without its fragment.
    QUrl shown_document_;
    // The newest headline the last refresh's notice considered.
    std::int64_t seen_id_ = 0;
    // The watched words the last notice was about (the board's search for them), or "".
    std::string notice_search_;
    // The page's widgets and how they took the focus, while the board shows.
    QList<QPair<QPointer<QWidget>, Qt::FocusPolicy>> page_focus_;
};

}  // namespace presslane
