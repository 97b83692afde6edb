#include <csignal>

#include <QApplication>

#include "common/endpoints.h"
#include "common/qt/korean_translations.h"
#include "common/qt/qt_clock.h"
#include "common/qt/qt_dialogs.h"
#include "common/qt/qt_event_pump.h"
#include "common/qt/qt_shell.h"
#include "common/record_folder.h"
#include "filedown/qt/qt_inet.h"
#include "update_client/package_files.h"
#include "update_client/qt/download_dialog.h"
#include "update_client/release_installer.h"
#include "update_client/release_key.h"
#ifdef _WIN32
#include "updater/win/win_window_closer.h"
#else
#include "updater/linux/x_window_closer.h"
#endif
#include "updater/updater_controller.h"

namespace {

constexpr const char* kPackagedUpdatesText =
    "이 프레스레인은 시스템 패키지로 설치되었습니다.\n"
    "업데이트는 시스템의 패키지 관리자(apt)를 통해 제공됩니다.\n"
    "프로그램 폴더의 파일은 바꾸지 않았습니다.";

}  // namespace

int main(int argc, char** argv) {
    using namespace presslane;
    // A file size limit must fail the write that crosses it, not kill the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("update");
    install_korean_translations();

    QtEventPump pump;
    QtClock clock;
    QtDialogs dialogs;
    QtShell shell;
#ifdef _WIN32
    WinWindowCloser windows;
#else
    XWindowCloser windows;
#endif
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    // An installed copy is updated by the system's packages, which must not find its files
    // replaced behind their back: the updater closes nothing and fetches nothing there, even
    // when root, who may write to the folder, starts it by hand.
    if (record_place(folder, UserEnvironment::of_process()).installed ||
        package_owns_programs_in(folder)) {
        dialogs.message(kPackagedUpdatesText, "update manager", Dialogs::Icon::Information);
        return 0;
    }

    DownloadDialog window(
        "update manager [original file]",
        QString::fromStdString("알림 : 다운로드가 안될 경우 " + endpoints::home_page() +
                               " 에 접속하셔서 새 버전으로 인스톨 하세요"));
    window.setObjectName("UpdaterDialog");
    dialogs.set_parent(&window);
    // netTemp, the window's own transfer component, fetches the release signatures.
    // It fetches the version text too; neither is more than a few kilobytes.
    QtInet net_temp;
    net_temp.set_body_limit(qint64(ReleaseInstaller::kMaxSignatureBytes));
    ReleaseInstaller installer(net_temp, pump, ReleaseSignature(release_public_key()),
                               endpoints::program_version());
    UpdaterController updater(window.controls(), window.progress(), window.file_down(), installer,
                              {pump, clock, shell, dialogs, windows, net_temp}, folder,
                              endpoints::main_program(), endpoints::version_file());
    // The whole run happens in the window's load; closing the window ends the program as well.
    window.connect_to(updater);
    window.show();
    return app.exec();
}
