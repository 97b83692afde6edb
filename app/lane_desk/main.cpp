#include <clocale>
#include <csignal>
#include <memory>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QQuickWindow>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebEngineProfile>

#include "common/endpoints.h"
#include "common/qt/korean_translations.h"
#include "common/qt/qt_clock.h"
#include "common/qt/qt_dialogs.h"
#include "common/qt/qt_event_pump.h"
#include "common/qt/qt_screen.h"
#include "common/qt/qt_shell.h"
#include "common/record_folder.h"
#include "lane_desk/desk_assembly.h"
#include "shell/engine_sandbox.h"
#include "shell/qt/main_window.h"
#include "shell/qt/program_icon.h"
#include "shell/qt/splash_window.h"
#include "update_client/package_files.h"

namespace {

// How far into the splash's one-second wait the web engine starts.
constexpr int kEngineStartDelayMs = 100;
// The engine's HTTP cache is held in memory (the profile keeps nothing on disk), and left to
// itself it grows with every page's images until a limit of the engine's own choosing: a reader
// left in the tray all day keeps it bounded here.
constexpr int kHttpCacheBytes = 8 * 1024 * 1024;

// What pages are told of the reader's language, whatever the system's.
constexpr char kAcceptLanguage[] = "ko-KR,ko;q=0.9,en;q=0.5";

// The engine reads its language (its own pages, its built-in texts, what scripts see) once, as it
// starts, from its command-line flags.
void engine_speaks_korean() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--lang=")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --lang=ko");
}

// On Linux the engine puts a page's content (its text, headings, links and buttons) on the
// accessibility bus only when asked to, so a screen reader would hear an empty document. Asked
// here before the engine starts, unless the reader chose otherwise.
void engine_speaks_to_screen_readers() {
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
#endif
}

// Starts the engine's shared profile (once; again does nothing new) and sets it up for the
// program's pages.
void start_engine_profile() {
    QWebEngineProfile::defaultProfile()->setHttpAcceptLanguage(kAcceptLanguage);
    QWebEngineProfile::defaultProfile()->setHttpCacheMaximumSize(kHttpCacheBytes);
}

// Root with the engine's sandbox on: the engine would end the process as it starts, before any
// window, so root is told why and what to do instead. The sandbox stays as the user set it.
bool refused_as_root(presslane::Dialogs& dialogs) {
    presslane::EngineStart start;
#ifndef _WIN32
    start.root = ::getuid() == 0 || ::geteuid() == 0;
#endif
    start.sandbox_disabled = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    start.flags_set = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    start.flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        start.arguments.push_back(argument.toStdString());
    if (!presslane::engine_refuses_root(start)) return false;
    dialogs.message(presslane::kRootRefusedText, presslane::kRootRefusedTitle,
                    presslane::Dialogs::Icon::Warning);
    return true;
}

#ifndef _WIN32
int signal_pipe[2] = {-1, -1};

// The desktop session ending (or a plain kill) arrives as a signal; the close sequence must run
// on the UI thread, so the handler only wakes the event loop.
void on_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signal_pipe[1], &byte, 1);
}

// The web engine installs handlers of its own when it starts, so this runs again once it has.
void catch_close_signals() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    using namespace presslane;
    // A file size limit must fail the write that crosses it, not kill the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // The web views draw their pages into the window in software. On the default path a window
    // holding a web view is composed with OpenGL as a whole on every repaint, so even the clock's
    // tick once a second would redraw the entire window through the GL renderer.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    engine_speaks_korean();
    engine_speaks_to_screen_readers();
    QApplication app(argc, argv);
    install_korean_translations();
    // The media player reads numbers in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    // The process ends only through the main window's close sequence, never because the last
    // window happened to close (the splash closes before the main window may be shown).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("lane_desk");
    QApplication::setWindowIcon(program_icon());

    QtEventPump pump;
    QtClock clock;
    QtDialogs dialogs;
    if (refused_as_root(dialogs)) return 1;
    QtShell shell;
    QtScreen screen;
    // The program folder holds the programs; the record files are where record_place says. An
    // installed copy leaves its updates to the system's packages: it has no version check, and
    // neither has a copy whose programs a package manager owns.
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    const RecordPlace records = record_place(folder, UserEnvironment::of_process());
    prepare_record_folder(records);
    const BrowserHost::Addresses addresses{
        endpoints::program_version(), endpoints::product_domain(), endpoints::default_start_page(),
        endpoints::visit_counter()};

    DeskAssembly* main_window = nullptr;
    auto* splash =
        new SplashWindow(pump, clock,
                         {[&] {
                              start_engine_profile();
                              main_window = new DeskAssembly({dialogs, pump, clock, shell, screen},
                                                             records, addresses);
                              if (!records.installed && !package_owns_programs_in(folder))
                                  main_window->check_for_updates(folder);
#ifndef _WIN32
                              catch_close_signals();
#endif
                              dialogs.set_parent(&main_window->form());
                              main_window->controller().load();
                              main_window->load_finished();
                          },
                          [&] {
                              if (main_window && !main_window->form().isVisible())
                                  main_window->form().show();
                          },
                          {}});
    // The web engine takes a good part of a second to start, and the main window's browsers need
    // it. It starts while the splash waits its second: a moment into the wait, once the splash has
    // been drawn and its routine's first pass over pending events (which comes before the wait) is
    // done. The wait goes by the clock, so it still ends when it would have.
    QObject::connect(
        splash, &SplashWindow::activated, &app,
        [&app] {
            QTimer::singleShot(kEngineStartDelayMs, &app, [] {
                start_engine_profile();
#ifndef _WIN32
                catch_close_signals();
#endif
                // The rest of the wait is idle: the main window's icons are looked up there.
                MainWindow::preload_icons();
            });
        },
        Qt::SingleShotConnection);
    splash->show();

    auto close_main = [&] {
        if (main_window) {
            main_window->controller().unload();
        } else {
            shell.end_process();
        }
    };
#ifndef _WIN32
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) == 0) {
        auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, close_main);
        catch_close_signals();
    }
#endif
    // Windows ends a session through the session manager alone.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&](QSessionManager&) { close_main(); });
    return app.exec();
}
