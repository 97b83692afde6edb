/*
 * Base of both update window controllers: it keeps the window's controls, its progress bar and the
 * release download, and passes progress and info text to show_progress and append_log.
 */
#include "update_client/download_window_controller.h"

#include <utility>

#include "update_client/size_display.h"

namespace presslane {

DownloadWindowController::DownloadWindowController(Controls<DownloadControl> controls,
                                                   ProgressBar& bar, ReleaseDownload download)
    : download_(std::move(download)), controls_(controls), progress_(bar) {}

void DownloadWindowController::download_progress(std::int32_t received, std::int32_t file_size) {
    show_progress(controls_, progress_, received, file_size);
}

void DownloadWindowController::show_info(const std::string& text) { append_log(controls_, text); }

}  // namespace presslane
