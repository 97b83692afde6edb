/*
 * Drives the assembled main window against a loopback web server to check popup blocking, the
 * catalogue bar's hover menus and logos, and the all-newspapers and home actions. The fixture
 * writes a settings file holding the start address and a popup field. It builds a DeskAssembly
 * over fake dialogs and shell with the real Qt pump, clock and screen, then loads the controller
 * and waits for the start page. Tests act through the window's widgets and its main browser,
 * polling with pump_until. Engine-opened popup views are closed in the destructor so they don't
 * skew the next test's counts.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include "browse/qt/web_browser.h"
#include "common/endpoints.h"
#include "common/qt/qt_clock.h"
#include "common/qt/qt_event_pump.h"
#include "common/qt/widget_control.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_platform.h"
#include "fakes/temp_dir.h"
#include "lane_desk/desk_assembly.h"
#include "common/qt/qt_screen.h"
#include "support/loopback_server.h"
#include "support/pump_until.h"

namespace presslane {
namespace {

// The title is what location_name reports once the page loads, so each served page can be
// recognised by it alone.
std::string page(const std::string& title, const std::string& body = "") {
    return "<!doctype html><html><head><meta charset='utf-8'><title>" + title +
           "</title></head><body>" + body + "</body></html>";
}

// Popup windows the engine opened on its own: visible views that are none of the window's.
std::vector<QWidget*> popup_windows() {
    std::vector<QWidget*> windows;
    // WebBrowser views are excluded so the window's own browsers (main and popup sink) never
    // count; hidden views are skipped as well.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QWebEngineView*>(w) && !qobject_cast<WebBrowser*>(w) && w->isVisible()) {
            windows.push_back(w);
        }
    }
    return windows;
}

class CatalogueWindow : public ::testing::Test {
protected:
    // The /open_two page calls window.open twice on load and titles itself "opened 2" only if both
    // calls returned a window, else "refused", which shows whether the page saw its requests
    // succeed.
    CatalogueWindow()
        : server({{"/start", page("Start")},
                  {"/counter", page("Counter")},
                  {"/popup1", page("Popup 1")},
                  {"/popup2", page("Popup 2")},
                  {"/open_two",
                   page("Opener",
                        "<script>var a = window.open('/popup1'); var b = window.open('/popup2');"
                        "document.title = a && b ? 'opened 2' : 'refused';</script>")}}) {}
    // Leftover popups are closed here because they are top-level widgets that outlive the fixture
    // and would inflate later tests' `before` counts.
    ~CatalogueWindow() override {
        for (QWidget* w : popup_windows()) w->close();
    }

    // The popup field is appended right after the address, so "|1" writes "<start url>|1\r\n". The
    // file is in place before the desk is built and loaded; the counter address goes in as the
    // last of BrowserHost::Addresses. Returns once the main browser shows "Start".
    MainWindow& start(const std::string& popup_field) {
        std::ofstream(dir.path() / "lane_desk_setting.res", std::ios::binary)
            << server.url("/start") << popup_field << "\r\n";
        desk = std::make_unique<DeskAssembly>(
            MainController::Ports{dialogs, pump, clock, shell, screen},
            RecordPlace{false, dir.path()},
            BrowserHost::Addresses{"4.47", "www.presslane.test", server.url("/start"),
                                   server.url("/counter")});
        form = &desk->form();
        desk->controller().load();
        // EXPECT rather than ASSERT, so a slow start is reported but the form is still returned to
        // the test.
        EXPECT_TRUE(pump_until([&] { return form->main_browser().location_name() == "Start"; }));
        return *form;
    }
    // Looks up by control-set name first, then matches the name against MainControl_names and
    // casts the index to the enum. If neither yields a WidgetControl it falls back to findChild,
    // which gives null when nothing matches.
    QWidget* widget(const std::string& name) {
        // The main window's own controls by their enum value, the catalogue's labels and menus by
        // name; the logos have no control port: they are found by their object name.
        Control* found = form->control_set().find(name);
        for (std::size_t i = 0; !found && i < MainControl_names.size(); ++i)
            if (MainControl_names[i] == name)
                found = form->control_set().find(static_cast<MainControl>(i));
        // Controls that aren't WidgetControls yield null here and go to the object-name lookup
        // below.
        auto* control = dynamic_cast<WidgetControl*>(found);
        return control ? control->widget()
                       : form->findChild<QWidget*>(QString::fromStdString(name));
    }
    std::string popups_caption() { return form->controls()[MainControl::PopupsTool].caption(); }
    // A button-less move sent with sendEvent is delivered synchronously, so the menu's visibility
    // can be checked on the very next line; `at` is local to w and mapped to global for the event.
    void move_over(QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    LoopbackServer server;
    TempDir dir;
    QtEventPump pump;
    QtClock clock;
    FakeDialogs dialogs;
    FakeShell shell;
    QtScreen screen;
    // The desk is declared after the fakes it is built over, so member destruction in reverse
    // order tears it down before them; form points into it and stays null until start runs.
    std::unique_ptr<DeskAssembly> desk;
    MainWindow* form = nullptr;
};

TEST_F(CatalogueWindow, BlockedPopupsLoadIntoTheHiddenBrowserOneAfterTheOther) {
    // "|1" is the blocking start: the toolbar shows its blocked caption and popups go to the
    // hidden sink.
    MainWindow& w = start("|1");
    EXPECT_EQ(popups_caption(), "팝업금지");
    const size_t before = popup_windows().size();
    w.main_browser().navigate(server.url("/open_two"));
    // Both requests succeeded in the page; the second popup replaced the first in the sink.
    ASSERT_TRUE(pump_until([&] { return w.main_browser().location_name() == "opened 2"; }))
        << w.main_browser().location_name();
    ASSERT_TRUE(pump_until(
        [&] { return w.popup_sink().location_name() == "Popup 2" && !w.popup_sink().busy(); }));
    EXPECT_EQ(w.popup_sink().location_url(), server.url("/popup2"));
    EXPECT_FALSE(w.popup_sink().isVisible());
    // Gives the engine time to open any window of its own before the count is compared.
    QTest::qWait(300);
    EXPECT_EQ(popup_windows().size(), before);

    // The toolbar toggle lets them open again, and says so.
    static_cast<QToolButton*>(widget("PopupsTool"))->click();
    EXPECT_EQ(popups_caption(), "팝업허용");
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().title, "팝업창 허용");
    // Returning to Start first makes the second /open_two a fresh load rather than the address
    // already shown.
    w.main_browser().navigate(server.url("/start"));
    ASSERT_TRUE(pump_until([&] { return w.main_browser().location_name() == "Start"; }));
    w.main_browser().navigate(server.url("/open_two"));
    // At least one new window is enough; the sink keeping /popup2 shows unblocked popups bypass
    // it.
    EXPECT_TRUE(pump_until([&] { return popup_windows().size() >= before + 1; }));
    EXPECT_EQ(w.popup_sink().location_url(), server.url("/popup2"));
}

TEST_F(CatalogueWindow, UnblockedStartOpensPopupsInWindowsOfTheirOwn) {
    // "|0" starts unblocked, so both popups get windows and the sink never leaves the counter
    // page.
    MainWindow& w = start("|0");
    EXPECT_EQ(popups_caption(), "팝업허용");
    const size_t before = popup_windows().size();
    w.main_browser().navigate(server.url("/open_two"));
    EXPECT_TRUE(pump_until([&] { return popup_windows().size() == before + 2; }));
    EXPECT_EQ(w.popup_sink().location_url(), server.url("/counter"));
}

TEST_F(CatalogueWindow, MenuDropsFromItsLabelStaysOverItselfAndALogoOpensItsSite) {
    MainWindow& w = start("|1");
    std::vector<std::string> requested;
    // The host's own handler is kept and still called, so recording addresses doesn't change what
    // the window does on navigation.
    auto host_handler = w.main_browser().on_before_navigate;
    w.main_browser().on_before_navigate = [&](const std::string& address) {
        requested.push_back(address);
        if (host_handler) host_handler(address);
    };
    QWidget* label = widget("EconomyLabel");
    QWidget* menu = widget("EconomyMenu");
    QWidget* logo = widget("EconomyLogo(0)");
    ASSERT_TRUE(label && menu && logo);
    EXPECT_EQ(label->property("text").toString(), "경제신문");
    EXPECT_FALSE(menu->isVisible());

    // A move at x 0 must not open the menu while one at x 10 does, so the label's left edge is
    // excluded from hover.
    move_over(label, {0, 5});  // the left edge
    EXPECT_FALSE(menu->isVisible());
    move_over(label, {10, 5});
    ASSERT_TRUE(menu->isVisible());
    // Dropped right under its label, over the browser.
    EXPECT_EQ(menu->geometry().left(), label->mapTo(w.centralWidget(), QPoint(0, 0)).x());
    EXPECT_GE(menu->geometry().top(),
              label->mapTo(w.centralWidget(), QPoint(0, 0)).y() + label->height() - 1);
    // Its logos are drawn: the site's name in white on the menu's tint.
    const QImage tile = logo->grab().toImage();
    bool letters = false;
    // Any pure white pixel in the grabbed logo counts as drawn lettering; the scan stops at the
    // first one.
    for (int y = 0; y < tile.height() && !letters; ++y)
        for (int x = 0; x < tile.width() && !letters; ++x)
            letters = tile.pixelColor(x, y) == Qt::white;
    EXPECT_TRUE(letters);
    move_over(logo, {5, 5});
    EXPECT_TRUE(menu->isVisible());
    // The bar's background between the labels closes it.
    move_over(widget("NewspapersPane"), {5, 5});
    EXPECT_FALSE(menu->isVisible());

    move_over(label, {10, 5});
    ASSERT_TRUE(menu->isVisible());
    // A click on a logo hides the menu and navigates the main browser to that logo's site, seen in
    // the recorded addresses.
    QTest::mouseClick(logo, Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(pump_until([&] {
        for (const auto& a : requested)
            if (a.find("hankyung.com") != std::string::npos) return true;
        return false;
    }));
}

TEST_F(CatalogueWindow, AllNewspapersWaitForTheProgressWindowAndTheHomePageOpensOutside) {
    MainWindow& w = start("|1");
    std::vector<std::string> requested;
    auto host_handler = w.main_browser().on_before_navigate;
    w.main_browser().on_before_navigate = [&](const std::string& address) {
        requested.push_back(address);
        if (host_handler) host_handler(address);
    };
    // What had been requested while the progress window was up.
    bool progress_seen = false;
    size_t requested_during_progress = 0;
    QTimer watch;
    // Every 20 ms, the first time a modal widget is active, records how many addresses had been
    // requested by then.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() && !progress_seen) {
            progress_seen = true;
            requested_during_progress = requested.size();
        }
    });
    watch.start(20);
    QTest::mouseClick(widget("AllNewspapersLabel"), Qt::LeftButton, {}, {5, 5});
    // These checks right after the click hold only if the timer fired while the progress window
    // was up, so no navigation may start before the progress window closes.
    EXPECT_TRUE(progress_seen);
    EXPECT_EQ(requested_during_progress, 0u);
    EXPECT_TRUE(pump_until([&] {
        return !requested.empty() &&
               requested.front().find("/soft/lane_desk/radio_guide/all_newspaper01.html") !=
                   std::string::npos;
    }));

    // Home goes through the shell exactly once, to the home page endpoint, not into the main
    // browser.
    QTest::mouseClick(widget("HomeButton"), Qt::LeftButton, {}, {5, 5});
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], endpoints::home_page());
}

}  // namespace
}  // namespace presslane
