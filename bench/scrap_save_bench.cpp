// The time from the scrap dialog's confirmation to its "saved" message, the page in a real web
// view, without keeping the page (as before) and with the snapshot and text kept in the
// background, in the same run. Between saves the writer is let finish, so each save starts alike.
// Prints medians and the difference; asserts nothing. Needs a display (or QT_QPA_PLATFORM).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "browse/article_source.h"
#include "common/dialogs.h"
#include "browse/qt/web_browser.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_controls.h"
#include "fakes/temp_dir.h"
#include "scrap/qt/snapshot_writer.h"
#include "scrap/scrap_controller.h"

namespace {

using namespace presslane;

// Records the milliseconds since timer was started at the moment a message is shown, and answers
// every question yes. shown_ms keeps only the latest message's time.
struct TimedDialogs : Dialogs {
    void message(const std::string&, const std::string&, Icon) override {
        shown_ms = timer.nsecsElapsed() / 1e6;
    }
    bool ask_yes_no(const std::string&, const std::string&) override { return true; }
    QElapsedTimer timer;
    double shown_ms = 0;
};

// Runs Qt events in slices of up to 20 ms until done() holds or max_ms passes. It returns either
// way, so a page that never loads only ends the wait.
void run_events_until(const std::function<bool()>& done, int max_ms) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < max_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Takes the vector by value, so the caller's order is kept. For an even count it returns the upper
// middle value: 12 times give index 6. The vector must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TempDir dir;
    WebBrowser browser;
    browser.resize(1000, 800);
    browser.show();
    std::string page =
        "<html><head><meta charset=\"utf-8\"><title>기사</title></head><body>"
        "<nav>메뉴</nav><article><h1>국회 예산안 처리</h1>";
    for (int i = 0; i < 40; ++i) {
        page += "<p>국회의원들은 오늘 본회의에서 내년도 예산안을 두고 표결을 벌였다. " +
                std::to_string(i) + "</p>";
    }
    page += "</article></body></html>";
    bool loaded = false;
    QObject::connect(&browser, &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
    browser.setHtml(QString::fromStdString(page), QUrl("http://news.test/article"));
    // Every save needs the page fully loaded, so all rounds see the same page; the wait gives up
    // after 20 s.
    run_events_until([&] { return loaded; }, 20000);

    FakeClock clock;
    TimedDialogs dialogs;
    SnapshotWriter writer(dir.path(), {});
    std::vector<double> without, with;
    // Rounds alternate, even without and odd with keeping the page, so 24 rounds give 12 times
    // each and slow drift of the machine touches both alike.
    for (int round = 0; round < 24; ++round) {
        const bool keep = round % 2 == 1;
        FakeControls<ScrapControl> window;
        ScrapController dialog(
            window.controls,
            ArticleSource{browser, [&]() -> const Browser& { return browser; }, ""}, dialogs, clock,
            dir.path(), {});
        dialog.load();
        window[ScrapControl::TitleBox].text = "기사 " + std::to_string(round);
        if (keep) {
            // Only on odd rounds does a saved scrap hand the page and its row to the writer.
            dialog.set_on_saved([&](const ScrapRow& row) { writer.keep(browser.page(), row); });
        }
        // Started just before save(), so shown_ms spans from the confirmation to the message.
        dialogs.timer.start();
        dialog.save();
        (keep ? with : without).push_back(dialogs.shown_ms);
        // Waits up to 30 s for the writer's queue to empty, so the next round starts with no
        // background work.
        run_events_until([&] { return writer.pending() == 0; }, 30000);
    }
    const double before = median(without);
    const double after = median(with);
    std::printf("confirmation to the message, page not kept (median of %zu): %.2f ms\n",
                without.size(), before);
    std::printf(
        "confirmation to the message, page kept in the background (median of %zu): "
        "%.2f ms\n",
        with.size(), after);
    std::printf("difference: %.2f ms (goal: at most 100 ms)\n", after - before);
    int kept = 0;
    std::error_code ec;
    // With the error_code, a missing scraps folder counts zero pages instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "scraps", ec)) {
        if (entry.path().extension() == ".mht") ++kept;
    }
    std::printf("pages kept whole: %d of %zu\n", kept, with.size());
    return 0;
}
