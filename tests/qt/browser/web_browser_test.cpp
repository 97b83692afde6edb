/*
 * Exercises WebBrowser against a loopback server that serves fixed pages, checking its callbacks
 * (progress, before-navigate, title, document complete, mouse over), address resolution, history
 * moves, popup routing through on_new_window, console silencing, origin-checked form filling, the
 * encoded location, the busy state, printing dialogs and Tab focus. Every test shares the one
 * server built on the first call to server(), and each waits on the Qt event loop through wait_for
 * or QTest helpers, so callbacks fire while the test polls. A test loads a page before it checks
 * the state that page leaves behind.
 */
#include "browse/qt/web_browser.h"

#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>

#include "browse/qt/web_page.h"
#include "support/loopback_server.h"
#include "support/web_page_steps.h"

namespace presslane {
namespace {

// Upper bound for every wait; qWaitFor returns as soon as its condition holds, so this length only
// costs time when a test is failing.
constexpr int kLoadMs = 20000;

// The title becomes the browser's location_name once loaded; the body is spliced in as raw markup,
// so any script in it runs with the page.
std::string page(const std::string& title, const std::string& body = "") {
    return "<!doctype html><html><head><meta charset='utf-8'><title>" + title +
           "</title></head><body>" + body + "</body></html>";
}

// A function-local static: built on the first call and then shared by every test in the process,
// so each path's content is fixed for the whole run.
LoopbackServer& server() {
    static LoopbackServer instance({
        {"/page1", page("One", "<p>first</p>")},
        {"/page2", page("Two")},
        {"/page3", page("Three")},
        {"/slow", page("Slow", "<div style='height:2000px'>slow</div>")},
        {"/frame_host", page("Host", "<iframe src='/frame_child'></iframe>")},
        {"/frame_child", page("Child")},
        {"/retitled", page("Before",
                           "<script>onload = function () {"
                           " setTimeout(function () { document.title = 'After'; }, 300);"
                           " };</script>")},
        {"/popup1", page("Popup 1")},
        {"/popup2", page("Popup 2")},
        {"/open_one", page("Opener",
                           "<script>var w = window.open('/popup1');"
                           "document.title = w ? 'opened 1' : 'refused';</script>")},
        {"/link", page("Links",
                       "<a href='/popup1' target='_blank' "
                       "style='display:block;width:380px;height:280px'>new window</a>")},
        {"/open_two", page("Opener",
                           "<script>var a = window.open('/popup1'); var b = window.open('/popup2');"
                           "document.title = a && b ? 'opened 2' : 'refused';</script>")},
        {"/noisy", page("Noisy",
                        "<script>console.log('PL-LOG-MARK');"
                        "console.error('PL-ERR-MARK'); pl_missing_function();</script>")},
        {"/links", page("Links", "<p>text</p><a id='a' href='#a'>A</a> <a id='b' href='#b'>B</a>")},
        {"/form", page("Form",
                       "<input name='user' value='old'><input name='user' value='second'>"
                       "<input name='pass' placeholder='p'><input name='pin' type='password'>")},
    });
    return instance;
}

// QTest::qWaitFor keeps processing events while it polls, returning true as soon as done holds and
// false once ms milliseconds pass without it.
bool wait_for(const std::function<bool()>& done, int ms = kLoadMs) {
    return QTest::qWaitFor(done, ms);
}

// Popup windows the engine opened on its own: visible top-level views that no test created.
std::vector<QWidget*> popup_windows() {
    // Tests compare this count before and after rather than expecting zero, since a window from an
    // earlier test may still be around.
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QWebEngineView*>(window) && !qobject_cast<WebBrowser*>(window) &&
            window->isVisible())
            windows.push_back(window);
    return windows;
}

// Redirects this process's stderr (where Qt logs) into a file until finish().
class StderrCapture {
public:
    // stderr is flushed before the switch so text buffered earlier is not written into the
    // capture; dup keeps the terminal's descriptor and dup2 points descriptor 2 at the file, which
    // also catches writes that bypass the FILE stream.
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(::fileno(file_), 2);
    }
    // Restores stderr even when an ASSERT leaves the test early.
    ~StderrCapture() { finish(); }
    // What was written so far, the capture going on.
    std::string so_far() const {
        // pread reads from a given offset without moving the file position, which descriptor 2
        // shares after dup2, so later writes still land at the end of the file.
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
        off_t at = 0;
        // Reads 4096-byte chunks from the start until pread returns 0 at the end of the file, or
        // -1.
        for (ssize_t n; (n = ::pread(::fileno(file_), buffer, sizeof buffer, at)) > 0; at += n)
            text.append(buffer, static_cast<size_t>(n));
        return text;
    }
    std::string finish() {
        // saved_ below zero means the capture already ended; the stored text is returned so the
        // destructor's call after an explicit finish() does not touch the closed file.
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        // The file was written through descriptor 2, so it is rewound before being read back from
        // the start.
        std::rewind(file_);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text_.append(buffer, n);
        // After this file_ is closed; the saved_ check above keeps every later call from using it.
        std::fclose(file_);
        return text_;
    }

private:
    std::FILE* file_;
    // Copy of the original stderr descriptor while capturing, -1 once restored.
    int saved_ = -1;
    // Everything captured, filled by finish().
    std::string text_;
};

// Blank input resolves to an empty URL, spaces inside "about: blank" are dropped and case folded,
// a missing scheme becomes http, and a given https is kept.
TEST(WebBrowserAddress, ResolvesWhatAUserTypes) {
    const std::string korean = std::string("http://") + kKoreanTestHost + "/news";
    const struct {
        std::string typed;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"about: blank", "about:blank"},
        {"about:blank", "about:blank"},
        {"ABOUT:  Blank", "about:blank"},
        {"127.0.0.1:8080/page", "http://127.0.0.1:8080/page"},
        {"www.example.com", "http://www.example.com"},
        {std::string(kKoreanTestHost) + "/news", korean},
        {"https://secure.example.com/a?b=1", "https://secure.example.com/a?b=1"},
    };
    for (const auto& c : cases) {
        const QUrl url = WebBrowser::resolve_address(c.typed);
        // An empty URL is compared as "" so the blank cases can state their expectation as an
        // empty string.
        EXPECT_EQ(url.isEmpty() ? "" : url.toString().toStdString(), c.expected) << c.typed;
    }
    // The engine receives the Korean name in its ASCII form.
    EXPECT_TRUE(WebBrowser::resolve_address(kKoreanTestHost).toEncoded().startsWith("http://xn--"));
}

// Each event before the last must carry maximum 100 and a progress of at least 0 that never falls;
// the load ends with (100, 100) followed by (-1, 100).
TEST(WebBrowser, ReportsProgressRisingTo100AndEndingWithMinusOne) {
    WebBrowser browser;
    std::vector<std::pair<int, int>> events;
    int completed = 0;
    size_t events_at_complete = 0;
    browser.on_progress_change = [&](int progress, int maximum) {
        events.emplace_back(progress, maximum);
    };
    browser.on_document_complete = [&] {
        ++completed;
        events_at_complete = events.size();
    };
    browser.navigate(server().url("/page1"));
    ASSERT_TRUE(wait_for([&] { return completed > 0; }));

    // Two events are needed because the last two are checked by position.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(), std::make_pair(-1, 100));
    EXPECT_EQ(events[events.size() - 2], std::make_pair(100, 100));
    // The last event is left out because its -1 would fail both the non-negative and the
    // non-falling checks; (10,100), (100,100), (-1,100) passes.
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].second, 100);
        EXPECT_GE(events[i].first, 0);
        if (i > 0) {
            EXPECT_GE(events[i].first, events[i - 1].first);
        }
    }
    // The end of the load is reported before the document completes.
    EXPECT_EQ(events_at_complete, events.size());
    EXPECT_EQ(completed, 1);
}

// The top document is reported first and its iframe second; the wait runs past load because the
// frame's report can come after the top page finishes.
TEST(WebBrowser, ReportsEveryFrameBeforeItNavigates) {
    WebBrowser browser;
    std::vector<std::string> addresses;
    browser.on_before_navigate = [&](const std::string& address) { addresses.push_back(address); };
    ASSERT_TRUE(load(browser, server().url("/frame_host")));
    ASSERT_TRUE(wait_for([&] { return addresses.size() >= 2; }));
    EXPECT_EQ(addresses[0], server().url("/frame_host"));
    EXPECT_EQ(addresses[1], server().url("/frame_child"));
    // The navigation went on: the frame's document is there.
    EXPECT_EQ(run_js(browser, "document.querySelector('iframe').contentDocument.title"), "Child");
}

TEST(WebBrowser, ReportsTitleAddressBusyAndDocument) {
    WebBrowser browser;
    // Before any navigation there is no document, no load and an empty address.
    EXPECT_FALSE(browser.has_document());
    EXPECT_FALSE(browser.busy());
    EXPECT_EQ(browser.location_url(), "");

    int completed = 0;
    browser.on_document_complete = [&] { ++completed; };
    browser.navigate(server().url("/slow"));
    // /slow gives a window between navigate and completion in which busy can be seen and the
    // document is not yet there.
    ASSERT_TRUE(wait_for([&] { return browser.busy(); }));
    EXPECT_FALSE(browser.has_document());
    ASSERT_TRUE(wait_for([&] { return completed > 0; }));
    EXPECT_FALSE(browser.busy());
    EXPECT_TRUE(browser.has_document());
    EXPECT_EQ(browser.location_name(), "Slow");
    EXPECT_EQ(browser.location_url(), server().url("/slow"));
}

// A title the page sets once its load has ended is told with no progress around it.
TEST(WebBrowser, ReportsATitleThePageSetsAfterItsLoad) {
    WebBrowser browser;
    std::vector<std::string> titles;
    int completed = 0, progress_after = 0;
    browser.on_title_change = [&] { titles.push_back(browser.location_name()); };
    browser.on_document_complete = [&] { ++completed; };
    // Adds the completion count on every progress event: zero while nothing has completed, so any
    // progress after completion makes it non-zero, for example two such events with completed at 1
    // give 2.
    browser.on_progress_change = [&](int, int) { progress_after += completed; };
    browser.navigate(server().url("/retitled"));
    ASSERT_TRUE(wait_for([&] { return completed > 0; }));
    EXPECT_EQ(browser.location_name(), "Before");
    // The page changes its title 300 ms after onload, so this wait covers that timer.
    ASSERT_TRUE(wait_for([&] { return !titles.empty() && titles.back() == "After"; }));
    EXPECT_EQ(progress_after, 0);
    // The first title must also have been reported, not only the later one.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Before"), titles.end());
}

TEST(WebBrowser, ResolvesAddressesWithoutSchemeAndKoreanDomains) {
    WebBrowser browser;
    const std::string port = std::to_string(server().port());
    for (const std::string& typed :
         {"127.0.0.1:" + port + "/page1", std::string(kKoreanTestHost) + ":" + port + "/page1"}) {
        // Starting from the blank page means the title "One" can only come from the typed address.
        ASSERT_TRUE(load(browser, "about:blank"));
        ASSERT_TRUE(load(browser, typed)) << typed;
        EXPECT_EQ(browser.location_name(), "One") << typed;
    }
}

TEST(WebBrowser, LoadsTheBlankPageWithOrWithoutTheBlank) {
    WebBrowser browser;
    for (const std::string address : {"about: blank", "about:blank"}) {
        // Loading /page1 first makes the blank page a real change of address for each spelling.
        ASSERT_TRUE(load(browser, server().url("/page1")));
        ASSERT_TRUE(load(browser, address)) << address;
        EXPECT_EQ(browser.location_url(), "about:blank") << address;
        EXPECT_TRUE(browser.has_document());
    }
}

TEST(WebBrowser, EmptyAddressLeavesThePageAsItWas) {
    WebBrowser browser;
    ASSERT_TRUE(load(browser, server().url("/page1")));
    int progress = 0, navigations = 0;
    browser.on_progress_change = [&](int, int) { ++progress; };
    browser.on_before_navigate = [&](const std::string&) { ++navigations; };
    // Spying on loadStarted shows whether the engine began any load at all, beyond the browser's
    // own callbacks.
    QSignalSpy started(browser.page(), &QWebEnginePage::loadStarted);
    browser.navigate("");
    browser.navigate("  ");
    // A fixed wait, since the absence of a load cannot be polled for.
    QTest::qWait(500);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(navigations, 0);
    EXPECT_EQ(browser.location_url(), server().url("/page1"));
    EXPECT_EQ(browser.location_name(), "One");
}

TEST(WebBrowser, GoesBackAndForwardAndIsSilentAtTheEnds) {
    WebBrowser browser;
    // Nothing to go to yet.
    browser.go_back();
    browser.go_forward();
    QTest::qWait(200);
    EXPECT_EQ(browser.location_url(), "");

    for (const char* path : {"/page1", "/page2", "/page3"})
        ASSERT_TRUE(load(browser, server().url(path)));
    // The spy is made before the move so a quick loadFinished is not missed; true only if a load
    // finished and the title is the expected one.
    const auto step = [&](void (WebBrowser::*move)(), const std::string& title) {
        QSignalSpy finished(browser.page(), &QWebEnginePage::loadFinished);
        (browser.*move)();
        return wait_for([&] { return finished.count() > 0; }) && browser.location_name() == title;
    };
    // A fixed 300 ms then no loadStarted: the move at the end of history did nothing.
    const auto stays = [&](void (WebBrowser::*move)(), const std::string& title) {
        QSignalSpy started(browser.page(), &QWebEnginePage::loadStarted);
        (browser.*move)();
        QTest::qWait(300);
        return started.count() == 0 && browser.location_name() == title;
    };
    // History is One, Two, Three with Three current: forward stays, back twice reaches One, back
    // again stays, and forward returns to Three and stops there.
    EXPECT_TRUE(stays(&WebBrowser::go_forward, "Three"));
    EXPECT_TRUE(step(&WebBrowser::go_back, "Two"));
    EXPECT_TRUE(step(&WebBrowser::go_back, "One"));
    EXPECT_TRUE(stays(&WebBrowser::go_back, "One"));
    EXPECT_TRUE(step(&WebBrowser::go_forward, "Two"));
    EXPECT_TRUE(step(&WebBrowser::go_forward, "Three"));
    EXPECT_TRUE(stays(&WebBrowser::go_forward, "Three"));
}

// Every window.open is passed to on_new_window, which returns the hidden sink; each popup loads
// into the sink and no popup window appears.
TEST(WebBrowserPopups, SinkReceivesEveryPopupAndNoWindowOpens) {
    WebBrowser sink;  // never shown, like the program's hidden browser
    WebBrowser opener;
    opener.resize(400, 300);
    opener.show();
    int asked = 0;
    opener.on_new_window = [&](bool) -> Browser* {
        // The program's handler lets window events run before it decides.
        QCoreApplication::processEvents();
        ++asked;
        return &sink;
    };
    // Baseline so only windows this test causes are counted.
    const size_t windows_before = popup_windows().size();

    ASSERT_TRUE(load(opener, server().url("/open_two")));
    // The second popup replaces the first in the sink.
    ASSERT_TRUE(wait_for([&] { return sink.location_name() == "Popup 2" && !sink.busy(); }));
    EXPECT_EQ(sink.location_url(), server().url("/popup2"));
    // One call per window.open in the page.
    EXPECT_EQ(asked, 2);
    // window.open succeeded in the page: no script error there.
    EXPECT_EQ(opener.location_name(), "opened 2");
    // A moment for a late popup window to show before the count is compared.
    QTest::qWait(300);
    EXPECT_EQ(popup_windows().size(), windows_before);
    EXPECT_FALSE(sink.isVisible());
}

TEST(WebBrowserPopups, WithoutASinkThePopupOpensInAWindowOfItsOwn) {
    // A handler that returns nullptr and an empty function both leave the engine to open its own
    // popup window.
    const std::function<Browser*(bool)> handlers[] = {[](bool) -> Browser* { return nullptr; },
                                                      nullptr};
    for (const auto& handler : handlers) {
        SCOPED_TRACE(handler ? "handler returns nullptr" : "no handler");
        WebBrowser opener;
        opener.on_new_window = handler;
        const size_t windows_before = popup_windows().size();
        ASSERT_TRUE(load(opener, server().url("/open_one")));
        QPointer<QWidget> popup;
        // The popup is found by its page title among the engine's visible views.
        ASSERT_TRUE(wait_for([&] {
            for (QWidget* window : popup_windows())
                if (window->windowTitle() == "Popup 1") popup = window;
            return !popup.isNull();
        }));
        EXPECT_EQ(popup_windows().size(), windows_before + 1);
        EXPECT_EQ(opener.location_name(), "opened 1");
        // QPointer turns null when the widget is deleted, so the wait below shows that closing
        // destroys the popup.
        popup->close();
        EXPECT_TRUE(wait_for([&] { return popup.isNull(); }));
    }
}

TEST(WebBrowserPopups, WindowsTheUserAsksForLoadInPlaceTheOthersInTheMutedSink) {
    WebBrowser sink;
    // Muted before any popup arrives, so the check at the end shows the loads did not undo it.
    sink.set_audio_muted(true);
    WebBrowser opener;
    opener.resize(400, 300);
    opener.show();
    std::vector<bool> asked;
    opener.on_new_window = [&](bool by_user) -> Browser* {
        asked.push_back(by_user);
        // A user's click is answered with the opener itself, so the link opens in place; a page's
        // own open goes to the sink.
        return by_user ? static_cast<Browser*>(&opener) : &sink;
    };
    // A left click and a middle click on a link that opens a new window: real mouse input.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left click" : "middle click");
        asked.clear();
        ASSERT_TRUE(load(opener, server().url("/link")));
        // The page's input widget is the focus proxy and may not exist until a page is shown;
        // clicks go to it at (60, 60), inside the 380x280 link block.
        ASSERT_TRUE(wait_for([&] { return opener.focusProxy() != nullptr; }));
        QTest::mouseClick(opener.focusProxy(), button, {}, QPoint(60, 60));
        ASSERT_TRUE(wait_for([&] { return opener.location_name() == "Popup 1"; }));
        // Exactly one request, marked as coming from the user, for either mouse button.
        EXPECT_EQ(asked, std::vector<bool>{true});
        // Opened in place, in the opener's own history.
        EXPECT_TRUE(opener.history()->canGoBack());
        // The sink stays empty while the user's windows open in place.
        EXPECT_EQ(sink.location_url(), "");
    }
    // A window the page opens by itself goes to the sink, which stays muted.
    asked.clear();
    ASSERT_TRUE(load(opener, server().url("/open_one")));
    ASSERT_TRUE(wait_for([&] { return sink.location_name() == "Popup 1" && !sink.busy(); }));
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_EQ(opener.location_name(), "opened 1");
    EXPECT_TRUE(sink.web_page()->isAudioMuted());
}

// Runs once loud and once silent, each with a new browser whose stderr output is captured around
// loading /noisy.
TEST(WebBrowser, SilentKeepsPageConsoleAndScriptErrorsOffTheTerminal) {
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "not silent");
        WebBrowser browser;
        browser.set_silent(silent);
        // Made after the browser, so it ends first and stderr is back before the browser is
        // destroyed.
        StderrCapture capture;
        ASSERT_TRUE(load(browser, server().url("/noisy")));
        // Console messages travel separately from the load's end: the noisy browser is waited for
        // until its mark is logged, the silent one given a round trip and a moment.
        run_js(browser, "1");
        if (silent) {
            QTest::qWait(300);
        } else {
            wait_for([&] { return capture.so_far().find("PL-ERR-MARK") != std::string::npos; });
        }
        // Ends the capture before any EXPECT so the test's own messages reach the terminal.
        const std::string output = capture.finish();
        if (silent) {
            EXPECT_EQ(output.find("PL-ERR-MARK"), std::string::npos) << output;
            EXPECT_EQ(output.find("PL-LOG-MARK"), std::string::npos) << output;
            // The call to an undefined function throws in the page; its error text must stay out
            // as well as the logged marks.
            EXPECT_EQ(output.find("pl_missing_function"), std::string::npos) << output;
        } else {
            // Shows that the capture sees what the engine logs, so the silent case means something.
            EXPECT_NE(output.find("PL-ERR-MARK"), std::string::npos) << output;
        }
    }
}

TEST(WebBrowser, DeliversMouseOverOnlyOnceTheFirstDocumentCompleted) {
    WebBrowser browser;
    // Placed at the screen's origin so mapToGlobal gives points the real cursor can reach inside
    // the view.
    browser.setGeometry(0, 0, 400, 300);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    int over = 0;
    bool complete = false;
    browser.on_document_mouse_over = [&] { ++over; };
    browser.on_document_complete = [&] { complete = true; };
    const auto sweep = [&] {
        // Moves the real cursor through three points with a pause after each, letting the engine
        // see motion.
        for (const QPoint point : {QPoint(100, 100), QPoint(200, 150), QPoint(150, 200)}) {
            QCursor::setPos(browser.mapToGlobal(point));
            QTest::qWait(50);
        }
    };

    browser.navigate(server().url("/slow"));
    ASSERT_TRUE(wait_for([&] { return browser.busy(); }));
    sweep();
    // Moves made while /slow is still loading must report nothing.
    EXPECT_EQ(over, 0);
    ASSERT_TRUE(wait_for([&] { return complete; }));
    sweep();
    // After completion a sweep must produce at least one report within 3 s.
    EXPECT_TRUE(wait_for([&] { return over > 0; }, 3000));
}

TEST(WebBrowser, FillsNamedFieldsOnlyOnAPageOfTheGivenOrigin) {
    WebBrowser browser;
    ASSERT_TRUE(load(browser, server().url("/form")));
    // Reads the live value property of the index-th element with that name, which is what the user
    // sees.
    const auto value_of = [&](const char* name, int index) {
        return run_js(browser,
                      QString("document.getElementsByName('%1')[%2].value").arg(name).arg(index));
    };
    // Reads the value attribute, which appears in the page's markup.
    const auto attribute_of = [&](const char* name) {
        return run_js(
            browser,
            QString("document.getElementsByName('%1')[0].getAttribute('value')").arg(name));
    };
    const std::string port = std::to_string(server().port());
    // The user typed into the field first: the fill must still show in it.
    run_js(browser, "document.getElementsByName('pass')[0].value = 'typed'");
    for (const std::string& value :
         {std::string("김철수"), std::string("a\"b'c\\d</script><b>"), std::string("line\u2028sep"),
          std::string("'); document.title = 'pwned'; ('")}) {
        // Only the origin of the given address is compared, so /login matches a page at /form; the
        // true marks the pass field.
        EXPECT_TRUE(browser.fill_fields(
            server().url("/login"),
            {{"user", value}, {"pass", "암호" + value, true}, {"pin", "1234" + value}}));
        EXPECT_EQ(value_of("user", 0), value);
        EXPECT_EQ(attribute_of("user"), value);
        // Only the first element of a name is filled; the second keeps its own value.
        EXPECT_EQ(value_of("user", 1), "second");
        EXPECT_EQ(value_of("pass", 0), "암호" + value);
        EXPECT_EQ(value_of("pin", 0), "1234" + value);
        // A secret, and whatever a password input holds, stays out of the page's markup.
        EXPECT_EQ(run_js(browser,
                         "String(document.getElementsByName('pass')[0]"
                         ".hasAttribute('value')) + String(document.getElementsByName("
                         "'pin')[0].hasAttribute('value'))"),
                  "falsefalse");
        EXPECT_EQ(run_js(browser, "String(document.documentElement.outerHTML.indexOf('암호'))"),
                  "-1");
    }

    // The same host and port over https, another host or port, no origin at all, one missing
    // element or a hostile name fill nothing at all.
    const std::vector<std::pair<std::string, std::vector<FormField>>> refused = {
        {"https://127.0.0.1:" + port + "/form", {{"user", "x"}, {"pass", "x"}}},
        {"http://localhost:" + port + "/form", {{"user", "x"}, {"pass", "x"}}},
        {"http://127.0.0.2:" + port + "/", {{"user", "x"}}},
        {"http://127.0.0.1/", {{"user", "x"}}},
        {"127.0.0.1", {{"user", "x"}}},
        {"", {{"user", "x"}}},
        {"about:blank", {{"user", "x"}}},
        {server().url("/"), {{"user", "x"}, {"nobody", "x"}}},
        {server().url("/"), {{"')]; document.title = 'pwned'; //", "x"}}},
        {"127.0.0.1', document.title = 'pwned', '", {{"user", "x"}}},
    };
    for (const auto& [page, fields] : refused) {
        EXPECT_FALSE(browser.fill_fields(page, fields)) << page;
        // The user field still holds the last value filled in the loop above, so nothing in this
        // list changed it.
        EXPECT_EQ(value_of("user", 0), "'); document.title = 'pwned'; ('") << page;
    }
    // The title is unchanged, so no text in a name or address ran in the page.
    EXPECT_EQ(browser.location_name(), "Form");
    // The host is compared without regard to case.
    ASSERT_TRUE(load(browser, "http://LOCALHOST:" + port + "/form"));
    // Scheme and host in different case still match the loaded page's origin.
    EXPECT_TRUE(browser.fill_fields("HTTP://LocalHost:" + port + "/x", {{"user", "upper"}}));
    EXPECT_EQ(value_of("user", 0), "upper");
    // A page without an origin of its own is not taken for one.
    ASSERT_TRUE(load(browser, "about:blank"));
    // The blank page has no origin of its own, so an address naming it matches nothing.
    EXPECT_FALSE(browser.fill_fields("about:blank", {{"user", "x"}}));
}

// The address is read as the browser sends it, so that a stored copy opens the very same page:
// no "|" that would split a record, no text that reads back as another address.
TEST(WebBrowser, TheLocationIsTheFullyEncodedAddress) {
    WebBrowser browser;
    // The "|" becomes %7C, 한 and 글 become their three UTF-8 bytes each, and the space becomes %20.
    ASSERT_TRUE(load(browser, server().url("/page1") + "?ids=1|2&q=한 글"));
    EXPECT_EQ(browser.location_url(),
              server().url("/page1") + "?ids=1%7C2&q=%ED%95%9C%20%EA%B8%80");
}

// A fill right after a navigation must not land on the page that is about to go.
TEST(WebBrowser, IsBusyFromTheNavigateCallOn) {
    WebBrowser browser;
    ASSERT_TRUE(load(browser, server().url("/form")));
    // An empty address starts nothing, so it does not make the browser busy.
    browser.navigate("");
    EXPECT_FALSE(browser.busy());
    browser.navigate(server().url("/page2"));
    // Busy already holds when navigate returns, before the engine reports any load start.
    EXPECT_TRUE(browser.busy());
    ASSERT_TRUE(wait_for([&] { return !browser.busy(); }));
    EXPECT_EQ(browser.location_name(), "Two");
}

// A page whose renderer is stuck in a script answers no fill: the fill gives up with false, also
// when the browser is destroyed while it waits.
TEST(WebBrowser, FillGivesUpQuietlyWhenThePageDoesNotAnswer) {
    const auto hang = [](WebBrowser& browser) {
        // A five-second busy loop in the page's script, so anything sent to the page afterwards
        // waits behind it.
        browser.page()->runJavaScript("var t = Date.now(); while (Date.now() - t < 5000) {}");
    };
    WebBrowser browser;
    ASSERT_TRUE(load(browser, server().url("/form")));
    hang(browser);
    // The fill gets no answer from the stalled page and returns false.
    EXPECT_FALSE(browser.fill_fields(server().url("/form"), {{"user", "x"}}));

    auto* doomed = new WebBrowser;
    ASSERT_TRUE(load(*doomed, server().url("/form")));
    hang(*doomed);
    // Deletes the browser 100 ms into the fill's wait, while the page is still stalled.
    QTimer::singleShot(100, [doomed] { delete doomed; });
    EXPECT_FALSE(doomed->fill_fields(server().url("/form"), {{"user", "x"}}));
}

// Closes the modal dialog of type D once ready(D*) holds (or after a deadline) and records what
// it saw; the browser's dialog runs in a nested event loop, so this runs from a timer.
template <typename D>
struct ModalCloser {
    // By default the first dialog of type D found is closed at once.
    std::function<bool(D*)> ready = [](D*) { return true; };
    // Set once a dialog of type D was active at a tick.
    bool seen = false;
    // What ready() said the last time it was asked.
    bool was_ready = false;
    QTimer timer;
    QElapsedTimer clock;

    ModalCloser() {
        clock.start();
        // Each tick looks for an active modal dialog of type D; with none, ticks go on, so the
        // closer can be made before the call that opens the dialog.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            was_ready = ready(dialog);
            // Rejects once ready holds, or when kLoadMs has passed since construction so a stuck
            // dialog cannot block the test.
            if (was_ready || clock.elapsed() > kLoadMs) {
                timer.stop();
                dialog->reject();
            }
        });
        timer.start(50);
    }
};

// print_preview returns only after its modal dialog is closed, so the closer's flags are final
// when read.
TEST(WebBrowserPrinting, PreviewShowsThePrintedPageModallyAndReturnsWhenClosed) {
    WebBrowser browser;
    ASSERT_TRUE(load(browser, server().url("/page1")));
    ModalCloser<QPrintPreviewDialog> closer;
    // Ready once the preview widget shows at least one page.
    closer.ready = [](QPrintPreviewDialog* dialog) {
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        return preview && preview->pageCount() > 0;
    };
    browser.print_preview();
    EXPECT_TRUE(closer.seen);
    EXPECT_TRUE(closer.was_ready) << "the preview never received the page";
    // A second preview works too: the first print did not leave the engine busy.
    ModalCloser<QPrintPreviewDialog> again;
    again.ready = closer.ready;
    browser.print_preview();
    EXPECT_TRUE(again.was_ready);
}

TEST(WebBrowserPrinting, PrintShowsAModalPrintDialogAndReturnsWhenCancelled) {
    WebBrowser browser;
    ASSERT_TRUE(load(browser, server().url("/page1")));
    ModalCloser<QPrintDialog> closer;
    // The closer rejects the dialog, cancelling the print, and print returns.
    browser.print();
    EXPECT_TRUE(closer.seen);
}

}  // namespace
// Tab that reaches the page goes to its document, then through its links, and on to the window's
// next control past the last one; Shift+Tab the same backwards. The page's widget would take Tab
// as its own focus key and leave the page from its document.
TEST(WebBrowser, TabGoesThroughThePagesLinksAndOnPastItsEnds) {
    QWidget window;
    // Two buttons around the browser give focus somewhere to arrive from and to leave to.
    auto* before = new QPushButton("before", &window);
    auto* browser = new WebBrowser(&window);
    auto* after = new QPushButton("after", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(browser, 1);
    layout->addWidget(after);
    window.resize(600, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(load(*browser, server().url("/links")));
    QWidget* page = browser->focusProxy();
    ASSERT_NE(page, nullptr);
    // The tab chain runs through the page's input widget, since focus goes to it rather than to
    // the view.
    QWidget::setTabOrder(before, page);
    QWidget::setTabOrder(page, after);
    // The id of the page's focused element, which is "" when the document body has focus.
    auto focused = [&] { return run_js(*browser, "document.activeElement.id"); };
    auto press = [](Qt::Key key) {
        // Sends the key to whatever widget holds focus now; Backtab is sent with Shift held.
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    };

    before->setFocus();
    press(Qt::Key_Tab);
    ASSERT_TRUE(wait_for([&] { return page->hasFocus(); }));
    // The first Tab lands on the document itself, not yet on a link.
    EXPECT_EQ(focused(), "");
    press(Qt::Key_Tab);
    EXPECT_TRUE(wait_for([&] { return focused() == "a"; }));
    press(Qt::Key_Tab);
    EXPECT_TRUE(wait_for([&] { return focused() == "b"; }));
    press(Qt::Key_Tab);
    // Tab past the last link leaves the page for the next control.
    EXPECT_TRUE(wait_for([&] { return after->hasFocus(); }));

    press(Qt::Key_Backtab);
    // Shift+Tab from the button comes back to the document before reaching its links.
    ASSERT_TRUE(wait_for([&] { return page->hasFocus(); }));
    press(Qt::Key_Backtab);
    EXPECT_TRUE(wait_for([&] { return focused() == "b"; }));
    press(Qt::Key_Backtab);
    EXPECT_TRUE(wait_for([&] { return focused() == "a"; }));
    press(Qt::Key_Backtab);
    // Shift+Tab past the first link leaves for the control before the page.
    EXPECT_TRUE(wait_for([&] { return before->hasFocus(); }));
}

}  // namespace presslane
