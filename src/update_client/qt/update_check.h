#pragma once

#include <filesystem>
#include <memory>

#include <QObject>

#include "update_client/update_schedule.h"

class QWidget;

namespace presslane {

class Clock;
class Dialogs;
class EventPump;
class QtInet;
class Shell;
class VersionCheck;

// The version check on the main window: owns the window's transfer component Inet1 and runs
// CheckForUpdate when UpdateSchedule says so.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    struct Ports {
        Dialogs& dialogs;
        EventPump& pump;
        Clock& clock;
        Shell& shell;
    };
    UpdateCheck(QWidget* main_window, Ports ports, std::filesystem::path app_folder);
    ~UpdateCheck() override;

    // The main window's activation, and the end of its load sequence; the check itself runs from
    // the event loop.
    void main_window_activated();
    void load_finished();

private:
    void show_update_window(const std::string& offered);

    QWidget* main_window_;
    Ports ports_;
    std::filesystem::path folder_;
    QtInet* inet_;
    std::unique_ptr<VersionCheck> check_;
    UpdateSchedule schedule_;
};

}  // namespace presslane
