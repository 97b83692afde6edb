#pragma once

#include <memory>

#include <QObject>

#include "common/qt/combo_items.h"
#include "common/qt/widget_control_set.h"
#include "media/media_pane_controller.h"

class QComboBox;
class QFrame;
class QMenu;

namespace presslane {

class MediaControlsWidget;
class MpvPlayer;

// Fills the main window's media pane with the player, its control strip, the my-radio
// list and the pane's buttons and registers them by name in the main window's controls; the
// assembly connects their events to the MediaPaneController. Keys that reach the pane go to the
// strip, and a right click on the pane (not on the player, whose right click shows the clip
// information) opens the pane's context menu, which the assembly fills with the player's commands.
//
// Dragging the pane is a manual drag: a left press on the player starts it, and the release drops
// the pane on whatever widget lies under the pointer, the pane itself or the main browser.
class MediaPaneWidget : public QObject, public MediaPaneController::Drag {
    Q_OBJECT
public:
    // main_browser: the main browser's widget, the other place the pane may be dropped on.
    MediaPaneWidget(QFrame* pane, WidgetControlSet& controls, QWidget& main_browser);
    ~MediaPaneWidget() override;

    MpvPlayer& player() { return *player_; }
    ComboItems& channel_items() { return *items_; }
    QComboBox& channel_choice() { return *channels_; }
    MediaControlsWidget& strip() { return *strip_; }
    QMenu& context_menu() { return *menu_; }

    // The manual drag of the pane.
    void begin_drag() override;
    void end_drag() override;

signals:
    // The drag of the pane ended over the pane itself or over the main browser, at that point in
    // twips of the widget it ended over.
    void droppedOnPane(float x, float y);
    void droppedOnBrowser(float x, float y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(WidgetControlSet& controls);
    void show_pane_menu(const QPoint& at);

    QFrame* pane_;
    MpvPlayer* player_ = nullptr;
    MediaControlsWidget* strip_ = nullptr;
    QMenu* menu_;  // owned by the pane
    QComboBox* channels_ = nullptr;
    std::unique_ptr<ComboItems> items_;
    QWidget* main_browser_;
    bool dragging_ = false;
};

}  // namespace presslane
