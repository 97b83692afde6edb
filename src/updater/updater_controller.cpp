#include "updater/updater_controller.h"

#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/shell.h"
#include "common/wait.h"
#include "filedown/file_down_control.h"
#include "filedown/inet.h"
#include "update_client/size_display.h"
#include "update_client/version_check.h"

namespace presslane {
namespace {

constexpr std::size_t kTitleChars = 255;

}  // namespace

UpdaterController::UpdaterController(Controls<DownloadControl> controls, ProgressBar& bar,
                                     FileDownControl* down, ReleaseInstaller& installer,
                                     Ports ports, std::filesystem::path app_folder,
                                     std::string download_url, std::string version_address)
    : DownloadWindowController(
          controls, bar,
          ReleaseDownload(down, installer, std::move(app_folder), {"temp_file.exe", "lane_desk"},
                          std::move(download_url))),
      ports_(ports),
      version_address_(std::move(version_address)) {}

void UpdaterController::load() {
    ports_.pump.process_pending();
    // A run cut off (killed, or the machine went down) left its scratch file behind.
    download_.remove_scratch();
    close_window_by_title("프레스레인");
    delay(1);
    start_download();
    // The new program is offered only once it is really in place: asked earlier, a Yes would
    // start the old program, or none while the file is being replaced. After a failure the
    // window stays for another try with the manual update button, or for its close box.
    while (!installed_) {
        ports_.pump.wait_for_events(0.2);
        ports_.pump.process_pending();
    }
    if (ports_.dialogs.ask_yes_no("업데이트가 완료되었습니다. 실행하시겠습니까?", "update"))
        ports_.shell.start_process(download_.target().string(), {});
    ports_.shell.end_process();
}

void UpdaterController::start_download() {
    ports_.pump.process_pending();
    delay(0.7f);
    download_.prepare();
    show_info("업데이트 된 파일을 받는 중입니다 - " + download_.target_name());
    start_update();
    delay(2);
}

void UpdaterController::start_update() {
    // Only the release the server names now is installed, and only when it is newer than this
    // program: no answer, or an error page, names none.
    const std::string published = ports_.net.OpenURL(version_address_);
    download_.offer(ports_.net.OpenURLStatus() == 200 && published.size() <= kMaxVersionTextBytes
                        ? published
                        : std::string());
    if (!download_.start()) report_failure("다운로드 구성요소를 불러올 수 없습니다.");
}

void UpdaterController::cancel() { ports_.pump.process_pending(); }

void UpdaterController::unload() {
    // Closed in the middle of a download or of its check: nothing of it stays in the folder.
    download_.remove_scratch();
    ports_.shell.end_process();
}

void UpdaterController::download_complete(std::int32_t) {
    ports_.pump.process_pending();
    // One rename replaces the old program, and only with a signed release: the folder never
    // lacks one, and never holds a program nobody released.
    const ReleaseInstaller::Outcome outcome = download_.install();
    if (outcome != ReleaseInstaller::Outcome::kInstalled) {
        report_failure(ReleaseInstaller::message(outcome));
        return;
    }
    show_info(" ");
    show_info("업데이트가 완료되었습니다 - " + download_.target_name());
    show_info(" ");
    installed_ = true;
}

void UpdaterController::download_error(std::int16_t code) {
    // A refused second start is no end of the download that is running.
    if (code == FileDownControl::kBusy) {
        show_info(download_error_line(code));
        show_info(" ");
        return;
    }
    report_failure(download_error_line(code));
}

void UpdaterController::report_failure(const std::string& cause) {
    if (!cause.empty()) show_info(cause);
    show_info("업데이트에 실패했습니다. 기존 프로그램을 그대로 둡니다.");
    show_info(" ");
}

void UpdaterController::delay(float seconds) { wait_seconds(seconds, ports_.pump, ports_.clock); }

void UpdaterController::close_window_by_title(const std::string& title) {
    if (const auto window = find_window_by_title(title)) ports_.windows.send_close(*window);
}

std::optional<WindowCloser::Window> UpdaterController::find_window_by_title(
    const std::string& title) {
    for (const WindowCloser::Window window : ports_.windows.top_level_windows())
        if (match_window_title(window, title)) return window;
    return std::nullopt;
}

bool UpdaterController::match_window_title(WindowCloser::Window window, const std::string& search) {
    return ports_.windows.title(window).substr(0, kTitleChars).find(search) != std::string::npos;
}

}  // namespace presslane
