/*
 * Tests for the portal search window and the webmail login window, driving PortalSearchController
 * and WebmailController through fake controls, browser, dialogs, clock and event pump. Each
 * fixture builds its controller only on the first call to portal() or login(). A test can
 * therefore set controls, sites or fake state first, and can reset the pointer to rebuild the
 * controller with new settings. The search tests check the address each engine name produces from
 * the site table, and that every search, hit or miss, calls the focus callback. The login tests
 * check that the typed id and password are offered only to the configured https login page, and
 * that the waiting login polls through the event pump until its fields appear, its time bound runs
 * out or the window unloads.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/fake_browser.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_control.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_item_list.h"
#include "search/placement.h"
#include "search/portal_search_controller.h"
#include "search/webmail_controller.h"

namespace presslane {
namespace {

const std::vector<std::string> kEngineNames = {"네이버", "엠파스", "다음",
                                               "야후",   "구글",   "네이트"};

// The main window's controls the placement reads.
struct MainWindowControls {
    // The placement test's arithmetic uses these values: origin (1000, 500), window height 9000
    // and status pane height 390.
    MainWindowControls() {
        main_window.x = 1000;
        main_window.y = 500;
        main_window.h = 9000;
        status_pane.h = 390;
    }
    FakeControl main_window, status_pane;
};

class PortalSearchTest : public ::testing::Test {
protected:
    PortalSearchTest() {
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(i);
            sites.push_back({"http://s" + n + ".test", "http://home" + n + ".test/"});
        }
    }
    // Puts the text into the controls as a user would type it, then searches; the controller takes
    // the engine and query from these controls when search() runs.
    void search(const std::string& engine, const std::string& query) {
        controls[PortalSearchControl::EngineChoice].text = engine;
        controls[PortalSearchControl::QueryBox].text = query;
        portal().search();
    }
    // Construction waits until here so a test can change controls or sites beforehand; the lambda
    // counts every focus request into focused.
    PortalSearchController& portal() {
        if (!controller)
            controller = std::make_unique<PortalSearchController>(
                controls.controls, engines, main.main_window, main.status_pane, main_browser, pump,
                [this] { ++focused; }, sites);
        return *controller;
    }

    FakeControls<PortalSearchControl> controls;
    MainWindowControls main;
    FakeItemList engines;
    FakeBrowser main_browser;
    FakeClock clock;
    // The pump is constructed with the clock, which works because clock is declared earlier and
    // members are initialised in declaration order.
    FakeEventPump pump{clock};
    int focused = 0;
    std::vector<PortalSearchController::Site> sites;
    // Declared last, so it is destroyed first, before the fakes it was given.
    std::unique_ptr<PortalSearchController> controller;
};

// Traced cases: a space becomes %20 rather than '+', the characters &, #, + and % are escaped,
// letters, digits and -._~ pass unchanged while ?, = and / are escaped, and an empty query still
// yields the full address with an empty parameter.
TEST_F(PortalSearchTest, BuildsEachEnginesAddressWithTheWholeQueryEncoded) {
    const struct {
        const char* engine;
        const char* query;
        const char* address;
    } cases[] = {
        // EUC-KR bytes of 뉴스 (B4BA BDBA), as the suffix declares.
        {"구글", "뉴스",
         "http://s4.test/search?q=%B4%BA%BD%BA&hl=ko&ie=euc-kr&oe=euc-kr&lr=lang_ko"},
        {"구글", "", "http://s4.test/search?q=&hl=ko&ie=euc-kr&oe=euc-kr&lr=lang_ko"},
        {"네이버", "뉴스", "http://s0.test/search.naver?query=%EB%89%B4%EC%8A%A4"},
        {"네이버", "a&b#c+d%e", "http://s0.test/search.naver?query=a%26b%23c%2Bd%25e"},
        {"엠파스", "", "http://s1.test/search/all.html?q="},
        {"다음", " two words ", "http://s2.test/cgi-bin/nsp/search.cgi?q=%20two%20words%20"},
        {"야후", "Az09-._~?=/", "http://s3.test/bin/search?p=Az09-._~%3F%3D%2F"},
        {"네이트", "x", "http://s5.test/search/srch_allindex.asp?query=x"},
    };
    for (const auto& c : cases) {
        // Cleared on each pass so the comparison sees only this case's navigation.
        main_browser.navigations.clear();
        search(c.engine, c.query);
        EXPECT_EQ(main_browser.navigations, std::vector<std::string>{c.address})
            << c.engine << c.query;
    }
    // Each of the eight searches requests focus once, so the count equals the number of cases.
    EXPECT_EQ(focused, static_cast<int>(std::size(cases)));
    EXPECT_GT(pump.pending_runs, 0);
}

// A name must match exactly: a trailing space, a Latin spelling, an empty string and a doubled
// name all miss, yet each of the four searches still requests focus.
TEST_F(PortalSearchTest, AnEngineNameNotInTheTableOpensNothingButRefocuses) {
    for (const char* engine : {"구글 ", "google", "", "네이버네이버"}) search(engine, "뉴스");
    EXPECT_TRUE(main_browser.navigations.empty());
    EXPECT_EQ(focused, 4);
}

// Only the Enter key code starts a search; the 'a' press leaves the browser untouched even though
// both controls hold valid text.
TEST_F(PortalSearchTest, EnterInTheQueryBoxSearchesAndOtherKeysDoNot) {
    controls[PortalSearchControl::EngineChoice].text = "네이트";
    controls[PortalSearchControl::QueryBox].text = "q";
    portal().query_key_press('a');
    EXPECT_TRUE(main_browser.navigations.empty());
    portal().query_key_press(PortalSearchController::kEnterKey);
    EXPECT_EQ(main_browser.navigations,
              std::vector<std::string>{"http://s5.test/search/srch_allindex.asp?query=q"});
}

// The list starts with a stray entry and the choice with another name, and activation must replace
// both. The second round shows a changed choice is reset again, and each activation requests focus
// once, which gives 2.
TEST_F(PortalSearchTest, ActivationRebuildsTheListAndSelectsNaverButKeepsTheQuery) {
    engines.entries = {"leftover"};
    controls[PortalSearchControl::EngineChoice].text = "다음";
    controls[PortalSearchControl::QueryBox].text = "지난 검색";
    for (int round = 0; round < 2; ++round) {
        portal().activate();
        EXPECT_EQ(engines.entries, kEngineNames);
        EXPECT_EQ(controls[PortalSearchControl::EngineChoice].text, "네이버");
        EXPECT_EQ(controls[PortalSearchControl::QueryBox].text, "지난 검색");
        controls[PortalSearchControl::EngineChoice].text = "구글";
    }
    EXPECT_EQ(focused, 2);
}

// open_home(i) navigates to sites[i].home_page, so opening every engine in index order reproduces
// the home pages in table order.
TEST_F(PortalSearchTest, LogosOpenTheEnginesHomePages) {
    for (std::size_t engine = 0; engine < PortalSearchController::kEngines.size(); ++engine)
        portal().open_home(engine);
    std::vector<std::string> homes;
    for (const auto& site : sites) homes.push_back(site.home_page);
    EXPECT_EQ(main_browser.navigations, homes);
}

// Expected position: x is the main window's x plus the left offset, 1000 + 4350 = 5350. y puts the
// window 200 above the status pane: 500 + 9000 - (390 + 3000 + 200) = 5910. The webmail offset
// only moves x, to 1000 + 3230 = 4230.
TEST(SearchPlacement, SitsAboveTheStatusBar) {
    MainWindowControls main;
    FakeControl window;
    window.h = 3000;
    place_over_status_bar(window, main.main_window, main.status_pane,
                          PortalSearchController::kLeftOffset);
    EXPECT_EQ(window.x, 1000 + 4350);
    EXPECT_EQ(window.y, 500 + 9000 - (390 + 3000 + 200));
    place_over_status_bar(window, main.main_window, main.status_pane,
                          WebmailController::kLeftOffset);
    EXPECT_EQ(window.x, 1000 + 3230);
}

class WebmailLoginTest : public ::testing::Test {
protected:
    // An https address with an explicit port; fills are expected to target exactly this string.
    static constexpr char kLoginPage[] = "https://login.test:8443/session/login.html";

    // The password holds '&' and a space so the tests can see the fields are passed on unchanged.
    // The view starts hidden so the waiting login can be seen to show it. There is one provider
    // page per provider. Every pump event is counted and then handed to the test's hook, which
    // lets a test change the browser's state at a chosen event number.
    WebmailLoginTest() {
        controls[WebmailControl::IdBox].text = "kim";
        controls[WebmailControl::PasswordBox].text = "p&ss word";
        main_browser.view.shown = false;
        for (int i = 0; i < 11; ++i) sites.provider_pages.push_back("http://p" + std::to_string(i));
        pump.on_event = [this] {
            ++events;
            if (on_event) on_event();
        };
    }
    WebmailController& login() {
        if (!controller)
            controller = std::make_unique<WebmailController>(
                controls.controls, providers, main.main_window, main.status_pane,
                WebmailController::Ports{main_browser, dialogs, pump, clock}, [this] { ++focused; },
                sites);
        return *controller;
    }
    // The provider pages are filled in by the constructor. The give-up test expects waiting to end
    // between 30 and 31 seconds of pump time, which matches the 30.0f here.
    WebmailController::Sites sites{kLoginPage, {}, 30.0f};
    // The fields every fill offer must carry, in this order, with the password entry flagged true.
    const std::vector<FormField> typed = {{"userid", "kim"}, {"passwd", "p&ss word", true}};

    FakeControls<WebmailControl> controls;
    MainWindowControls main;
    FakeItemList providers;
    FakeBrowser main_browser;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeEventPump pump{clock};
    int focused = 0;
    int events = 0;
    std::function<void()> on_event;
    std::unique_ptr<WebmailController> controller;
};

// Activation replaces the stray entry with the eleven provider names in table order, resets the
// choice to the first one and requests focus once.
TEST_F(WebmailLoginTest, ActivationListsTheElevenProvidersAndSelectsDaum) {
    providers.entries = {"leftover"};
    controls[WebmailControl::ProviderChoice].text = "야후";
    login().activate();
    EXPECT_EQ(providers.entries,
              (std::vector<std::string>{"다음", "엠팔", "네이트(라이코스)", "핫메일", "네이버",
                                        "오르지오", "파란", "코리아닷컴", "네띠앙", "야후",
                                        "구글(Gmail)"}));
    EXPECT_EQ(controls[WebmailControl::ProviderChoice].text, "다음");
    EXPECT_EQ(focused, 1);
}

// open_provider(i) navigates to sites.provider_pages[i], so walking the table in order reproduces
// the page list.
TEST_F(WebmailLoginTest, LogosOpenTheProvidersPagesInTableOrder) {
    for (std::size_t provider = 0; provider < WebmailController::kProviders.size(); ++provider)
        login().open_provider(provider);
    EXPECT_EQ(main_browser.navigations, sites.provider_pages);
}

TEST(WebmailSites, GmailAndTheLoginPageAreOpenedOverHttps) {
    const WebmailController::Sites sites = WebmailController::default_sites();
    ASSERT_EQ(sites.provider_pages.size(), WebmailController::kProviders.size());
    EXPECT_EQ(sites.provider_pages.back().rfind("https://", 0), 0u);
    EXPECT_EQ(sites.login_page.rfind("https://", 0), 0u);
}

// Whatever page is displayed, the id and password are offered only to a document of the login
// page's origin; the provider chosen in the list changes nothing.
TEST_F(WebmailLoginTest, QuickLoginOffersTheFieldsOnlyToTheLoginPageAndOpensIt) {
    // Whether the fill succeeds or not, and whatever provider is chosen, quick_login navigates to
    // the login page and makes exactly one fill offer aimed at that page, and it never opens a
    // dialog.
    for (const bool displayed_is_login_page : {false, true}) {
        main_browser.fill_result = displayed_is_login_page;
        main_browser.fills.clear();
        main_browser.navigations.clear();
        controls[WebmailControl::ProviderChoice].text = displayed_is_login_page ? "야후" : "다음";
        login().quick_login();
        EXPECT_EQ(main_browser.navigations, std::vector<std::string>{kLoginPage});
        ASSERT_EQ(main_browser.fills.size(), 1u);
        EXPECT_EQ(main_browser.fills[0].page, kLoginPage);
        EXPECT_EQ(main_browser.fills[0].fields, typed);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    // The fills were cleared on each pass, so 1 remains; Enter in the password box adds a second
    // quick login and 'x' adds nothing, giving 2.
    login().password_key_press(WebmailController::kEnterKey);
    login().password_key_press('x');
    EXPECT_EQ(main_browser.fills.size(), 2u);
}

// Event script: the page is loading until event 3; from 3 to 5 there is no document; from 5 fill
// offers are refused until event 9, when fill_result turns true. The login must navigate once,
// show the view, make its last offer to the login page, last at least nine events and wait at
// least eight times.
TEST_F(WebmailLoginTest, WaitingLoginFillsOnceTheLoadedLoginPageOffersItsFields) {
    main_browser.loading = true;
    on_event = [this] {
        // Nothing is filled while the page loads or while there is no document.
        if (main_browser.loading || !main_browser.document) {
            EXPECT_TRUE(main_browser.fills.empty()) << events;
        }
        if (events == 3) {
            main_browser.loading = false;
            main_browser.document = false;
        }
        if (events == 5) main_browser.document = true;
        if (events == 9) main_browser.fill_result = true;
    };
    login().waiting_login();
    EXPECT_EQ(main_browser.navigations, std::vector<std::string>{kLoginPage});
    EXPECT_TRUE(main_browser.view.shown);
    ASSERT_FALSE(main_browser.fills.empty());
    EXPECT_EQ(main_browser.fills.back().page, kLoginPage);
    EXPECT_EQ(main_browser.fills.back().fields, typed);
    EXPECT_GE(events, 9);
    EXPECT_TRUE(dialogs.boxes.empty());
    // It slept between its looks instead of spinning.
    EXPECT_GE(pump.waits, 8);
}

// Over plain http the password would cross the network readable by anyone on the way: such a
// login page is opened but never filled, by either button, and the window says why.
TEST_F(WebmailLoginTest, APlainHttpLoginPageIsOpenedButNeverFilled) {
    // Three login pages that are not https: plain http, no scheme, and a scheme that only starts
    // with the same letters. Both logins must navigate to the page, fill nothing and return within
    // a second, and each must put up one box with the not-secure text under the window title.
    for (const char* page : {"http://login.test/session/login.html",
                             "login.test/session/login.html", "httpsx://login.test/"}) {
        sites.login_page = page;
        // login() builds a controller only when none exists, so the reset makes the next call
        // build one from the changed sites.
        controller.reset();
        main_browser.fill_result = true;
        main_browser.navigations.clear();
        dialogs.boxes.clear();
        login().quick_login();
        login().waiting_login();
        EXPECT_EQ(main_browser.navigations, (std::vector<std::string>{page, page})) << page;
        EXPECT_TRUE(main_browser.fills.empty()) << page;
        EXPECT_LT(pump.waited, 1.0) << page;
        ASSERT_EQ(dialogs.boxes.size(), 2u) << page;
        for (const auto& box : dialogs.boxes) {
            EXPECT_EQ(box.text, WebmailController::kNotSecureText);
            EXPECT_EQ(box.title, "프레스레인 메일검색");
        }
    }
    // The scheme check ignores case: an upper-case HTTPS page is filled.
    sites.login_page = "HTTPS://login.test/";
    controller.reset();
    login().quick_login();
    EXPECT_EQ(main_browser.fills.size(), 1u);
}

TEST_F(WebmailLoginTest, WaitingLoginGivesUpAfterItsBoundWithAMessageAlsoOverMidnight) {
    // The first start is mid-day, the second is ten seconds before the 86400-second day ends, so
    // the 30-second wait crosses it. Both runs must wait between 30 and 31 seconds and show only
    // the no-fields box. The same controller serves both runs.
    for (const double start : {36000.0, 86400.0 - 10.0}) {
        clock.seconds = start;
        pump.waited = 0;
        dialogs.boxes.clear();
        login().waiting_login();
        EXPECT_GE(pump.waited, 30.0) << start;
        EXPECT_LT(pump.waited, 31.0) << start;
        ASSERT_EQ(dialogs.boxes.size(), 1u) << start;
        EXPECT_EQ(dialogs.boxes[0].text, WebmailController::kNoFieldsText);
        EXPECT_EQ(dialogs.boxes[0].title, "프레스레인 메일검색");
    }
}

// At event 2 a second waiting login starts while the first is still waiting, and at event 4 the
// window unloads. Only one navigation may happen, and the wait must end well inside its bound
// without a dialog.
TEST_F(WebmailLoginTest, AWaitingLoginIgnoresASecondClickAndStopsQuietlyWhenTheWindowCloses) {
    on_event = [this] {
        if (events == 2) login().waiting_login();
        if (events == 4) login().unload();
    };
    login().waiting_login();
    EXPECT_EQ(main_browser.navigations.size(), 1u);
    EXPECT_LT(pump.waited, 1.0);
    EXPECT_TRUE(dialogs.boxes.empty());
    // Once unloaded, neither login does anything.
    login().quick_login();
    login().waiting_login();
    EXPECT_EQ(main_browser.navigations.size(), 1u);
}

}  // namespace
}  // namespace presslane
