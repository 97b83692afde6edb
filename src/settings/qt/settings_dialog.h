#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QDialog>

#include "common/qt/check_box_control.h"
#include "common/qt/combo_items.h"
#include "common/qt/widget_control_set.h"
#include "settings/settings_controller.h"

namespace presslane {

class AutoStart;
class Browser;
class Control;
class Dialogs;
class EventPump;
class Screen;

// The settings dialog on Qt: builds the controls of the settings dialog, each named after its
// control, and forwards their events to the SettingsController. Every route that closes it (OK,
// Cancel, the close box, Escape) runs the controller's unload once. Built anew for every opening.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct Context {
        Dialogs& dialogs;
        EventPump& pump;
        Screen& screen;
        AutoStart& auto_start;
        const Browser& main_browser;  // the main window's browser
        Control& main_window;         // the main window's outer frame among its controls
        std::filesystem::path app_folder;
        std::string program_path;  // the running program, as the start-up entry starts it
    };

    // Builds the controls and runs load.
    explicit SettingsDialog(Context context, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    void done(int result) override;

    // Opens the dialog modally and returns when it has closed.
    static void open(Context context, QWidget* parent);

private:
    WidgetControlSet controls_;
    std::unique_ptr<ComboItems> channel_items_;
    std::unique_ptr<CheckBoxControl> popup_check_;
    std::unique_ptr<CheckBoxControl> auto_start_check_;
    std::unique_ptr<SettingsController> controller_;
};

}  // namespace presslane
