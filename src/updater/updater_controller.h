#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "update_client/download_window_controller.h"
#include "updater/window_closer.h"

namespace presslane {

class Clock;
class Dialogs;
class EventPump;
class FileDownControl;
class Inet;
class ProgressBar;
class Shell;

// The updater's window: its load runs the whole update. It closes a running main
// program, downloads the new one with its download control, puts it in place once it has proved
// to be a signed release, asks whether to start it and ends. A failure logs its cause and that
// the old program stays; the window stays open for another try until the user closes it.
class UpdaterController final : public DownloadWindowController {
public:
    struct Ports {
        EventPump& pump;
        Clock& clock;
        Shell& shell;
        Dialogs& dialogs;
        WindowCloser& windows;
        // Fetches the published version text.
        Inet& net;
    };
    // `down` is null when the download library could not be loaded.
    UpdaterController(Controls<DownloadControl> controls, ProgressBar& bar, FileDownControl* down,
                      ReleaseInstaller& installer, Ports ports, std::filesystem::path app_folder,
                      std::string download_url, std::string version_address);

    // Closes the main program, downloads the new one and, once it is in place, asks whether to
    // start it; ends the updater.
    void load();
    // Names the file it fetches in the log and starts the download.
    void start_download();
    void start_update() override;
    void cancel() override;
    // The close box: ends the updater.
    void unload() override;
    void download_complete(std::int32_t file_size) override;
    void download_error(std::int16_t code) override;
    void window_shown() override { load(); }

    // Waits, letting window events run.
    void delay(float seconds);
    // Asks the first top-level window whose title holds `title` to close.
    void close_window_by_title(const std::string& title);

private:
    std::optional<WindowCloser::Window> find_window_by_title(const std::string& title);
    // True when the window's title, as far as it is compared, holds `search`.
    bool match_window_title(WindowCloser::Window window, const std::string& search);
    void report_failure(const std::string& cause);

    Ports ports_;
    std::string version_address_;
    // Set only once a verified new program is in place: nothing else lets the question come.
    bool installed_ = false;
};

}  // namespace presslane
