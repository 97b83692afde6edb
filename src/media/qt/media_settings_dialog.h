#pragma once

#include <filesystem>
#include <memory>

#include <QDialog>

#include "common/qt/widget_control_set.h"
#include "media/media_settings_controller.h"
#include "common/qt/combo_items.h"
#include "common/qt/qt_screen.h"

class QComboBox;
class QGroupBox;

namespace presslane {

class Clock;
class Control;
class Dialogs;
class EventPump;
class MediaPlayer;
class WebBrowser;

// The media settings window on Qt: builds its controls, named after the control names, and
// forwards their events to the MediaSettingsController. Created on opening, released on closing.
class MediaSettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct Context {
        Dialogs& dialogs;
        EventPump& pump;
        Clock& clock;
        WebBrowser& main_browser;
        MediaPlayer& player;
        Control& media_pane;    // the main window's media pane
        Control& status_label;  // the main window's status label
        std::filesystem::path app_folder;
    };

    MediaSettingsDialog(Context context, QWidget* parent);
    ~MediaSettingsDialog() override;

    // load(), then shown modally until its close box is pressed.
    int run();

protected:
    void changeEvent(QEvent* event) override;

private:
    WidgetControlSet controls_;
    QComboBox* channels_ = nullptr;
    QGroupBox* boards_pane_ = nullptr;
    std::unique_ptr<ComboItems> items_;
    QtScreen screen_;
    WebBrowser* upper_board_ = nullptr;
    WebBrowser* lower_board_ = nullptr;
    std::unique_ptr<MediaSettingsController> controller_;
};

}  // namespace presslane
