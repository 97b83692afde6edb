/*
 * Tests the site catalogue: the hover rule for a label's rectangle, menus opened by resting,
 * clicking and Esc, logo and banner navigation, the special pages, gathering the catalogue's
 * controls from a window, and menu placement on install. The fixture gives each catalogue label a
 * 1395 by 270 size, starts each menu hidden, and places the six first-bar labels 1440 apart from
 * left 3405. The hide-menus callback handed to both SpecialPages and SiteCatalogue counts into
 * `hides`. Pumped events and the progress window append to `events`, so tests can compare them
 * with `browser.navigations`. SiteCatalogue is built over the same fakes and is also given
 * `special`.
 */
#include "browse/site_catalogue.h"

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browse/browser_host.h"
#include "browse/catalogue.h"
#include "browse/menu_anchor.h"
#include "browse/page_actions.h"
#include "common/endpoints.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_main_window.h"
#include "fakes/fake_platform.h"

namespace presslane {
namespace {

// Labels and menus of the catalogue as fake controls, with the NewspapersPane label geometry.
struct SiteCatalogueTest : ::testing::Test {
    SiteCatalogueTest() {
        // Every menu starts hidden, so a visibility assertion in a test proves that the call under
        // test opened the menu.
        for (const auto& m : catalogue::menus()) {
            Control& label = cat[catalogue::label_control(m)];
            label.set_width(1395);
            label.set_height(270);
            cat[catalogue::menu_control(m)].set_visible(false);
        }
        const char* const first_bar[] = {"GeneralLabel", "EconomyLabel",  "SportsLabel",
                                         "TechLabel",    "InternetLabel", "PortalLabel"};
        // k runs from 0 to 5, so the lefts are 3405, 4845, 6285, 7725, 9165 and 10605. The install
        // test expects exactly these values.
        for (int k = 0; k < 6; ++k) {
            Control& label = cat[first_bar[k]];
            label.set_left(3405 + 1440 * k);
            label.set_top(165);
        }
        // Each pumped event is recorded, so a test can see that the pump ran before a navigation
        // or a progress window.
        pump.on_event = [this] { events.push_back("events"); };
    }
    Control& menu(const char* name) { return cat[name]; }
    // The position in the catalogue of the menu the label opens.
    static std::size_t of(const char* label) {
        // menu_of_label returns a pointer into the array from catalogue::menus(), so subtracting
        // the array's start gives the index that rest_on_label, toggle_menu and close_menu take.
        return static_cast<std::size_t>(catalogue::menu_of_label(label) -
                                        catalogue::menus().data());
    }
    // The list holds all recorded events followed by all navigations. The two are concatenated as
    // separate lists, not merged by time.
    std::vector<std::string> navigations_and_events() {
        std::vector<std::string> out = events;
        for (const auto& n : browser.navigations) out.push_back(n);
        return out;
    }

    FakeCatalogueControls cat;
    FakeBrowser browser;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeShell shell;
    std::vector<std::string> events;
    // Counts calls to the hide-all-menus callback, which both SpecialPages and SiteCatalogue
    // receive.
    int hides = 0;
    // The six addresses, in the order the tests use them, are: the translation gateway prefix, the
    // all-newspapers page, the home page, the ranking, the breaking news and the search page. The
    // second callback stands for the progress window.
    SpecialPages special{
        browser,
        dialogs,
        pump,
        {"http://gateway.test/translate?tl=ko&u=", "http://server.test/all.html",
         "http://home.test/", "http://rank.test/", "http://flash.test/", "http://search.test/"},
        {[this] { ++hides; }, [this] { events.push_back("progress window"); }}};
    // The home address given here is the one open_home_page passes to the shell, not to the
    // browser.
    SiteCatalogue site{
        cat.controls, {browser, pump, shell, special}, "http://home.test/", {[this] { ++hides; }}};
};

// The cases pin the rule for a 1395 by 270 label: x counts only from 1 to 1395 inclusive, so x = 0
// is outside. y counts from 0 to 270 inclusive.
TEST(HoverRule, EdgesOfTheLabel) {
    struct Case {
        int x, y;
        bool shows;
    };
    const Case cases[] = {{0, 100, false},    {1, 100, true},    {1395, 100, true},
                          {1396, 100, false}, {700, 0, true},    {700, -1, false},
                          {700, 270, true},   {700, 271, false}, {1395, 270, true},
                          {-15, -15, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(hover_shows(c.x, c.y, 1395, 270), c.shows) << c.x << "," << c.y;
    }
}

TEST_F(SiteCatalogueTest, HoverShowsOnlyThatLabelsMenuAndLeavesOthersOpen) {
    // Resting at (300, 100) lies inside the 1395 by 270 rectangle, so the menu opens.
    site.rest_on_label(of("EconomyLabel"), 300, 100);
    EXPECT_TRUE(menu("EconomyMenu").visible());
    site.rest_on_label(of("BanksLabel"), 300, 100);  // same column, another bar
    EXPECT_TRUE(menu("BanksMenu").visible());
    EXPECT_TRUE(menu("EconomyMenu").visible());
    // At x = 0 the point is outside the label. This closes only this label's menu and leaves
    // BanksMenu open.
    site.rest_on_label(of("EconomyLabel"), 0, 100);  // left edge
    EXPECT_FALSE(menu("EconomyMenu").visible());
    EXPECT_TRUE(menu("BanksMenu").visible());
}

TEST_F(SiteCatalogueTest, ClickOpensTheMenuAndTheNextClickClosesIt) {
    site.rest_on_label(of("EconomyLabel"), 300, 100);  // a tap rests on the label first
    // The menu was just opened by the rest, so this first click keeps it open and hides the other
    // menus once.
    site.toggle_menu(of("EconomyLabel"));
    EXPECT_TRUE(menu("EconomyMenu").visible());
    EXPECT_EQ(hides, 1);  // the others are closed
    // A click on a menu that was already open, with no fresh rest in between, closes it.
    site.toggle_menu(of("EconomyLabel"));
    EXPECT_FALSE(menu("EconomyMenu").visible());
    site.toggle_menu(of("EconomyLabel"));  // closed menus open again, with no pointer rest before
    EXPECT_TRUE(menu("EconomyMenu").visible());
    site.close_menu(of("EconomyLabel"));  // Esc
    site.rest_on_label(of("EconomyLabel"), 300, 100);
    site.toggle_menu(of("EconomyLabel"));  // reopened by the rest: the click keeps it
    EXPECT_TRUE(menu("EconomyMenu").visible());
}

// open_logo takes a catalogue array number and a member index. Each call hides the menus once,
// whether or not it navigates.
TEST_F(SiteCatalogueTest, LogoClickLetsEventsRunThenNavigatesByMemberIndexAndHidesMenus) {
    site.open_logo(3400, 1);
    EXPECT_EQ(navigations_and_events(),
              (std::vector<std::string>{"events", catalogue::entry(3400, 1)->target}));
    EXPECT_EQ(hides, 1);
    site.open_logo(3400, 0);
    EXPECT_EQ(browser.navigations.back(), "https://www.ohmynews.com/");
    // A bare host name goes to the browser as stored.
    site.open_logo(3006, 0);
    EXPECT_EQ(browser.navigations.back(), "www.khan.co.kr");
    // A member without an entry only hides the menus.
    site.open_logo(3401, 1);
    EXPECT_EQ(browser.navigations.size(), 3u);
    EXPECT_EQ(hides, 4);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The first answer (yes) sends member 0 of 3513 through the gateway, with the target
// percent-encoded (':' becomes %3A and '/' becomes %2F). The second answer (no) opens member 0 of
// 3516 directly.
TEST_F(SiteCatalogueTest, TranslationEntriesAskAndMembersOfTheComputerMenuDoNot) {
    dialogs.answers = {true, false};
    site.open_logo(3513, 0);
    site.open_logo(3516, 0);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, "번역하여 보시겠습니까?");
    EXPECT_TRUE(dialogs.boxes[0].question);
    EXPECT_EQ(dialogs.boxes[0].title, "[일본] 아사히신문 실시간 번역");
    EXPECT_EQ(dialogs.boxes[1].title, "[일본] 닛케이신문 실시간 번역");
    EXPECT_EQ(browser.navigations,
              (std::vector<std::string>{
                  "http://gateway.test/translate?tl=ko&u=https%3A%2F%2Fwww.asahi.com%2F",
                  "https://www.nikkei.com/"}));
    EXPECT_EQ(hides, 2);
    // Member 1 of arrays 3513 to 3516 asks no question, so the box count stays at two. The last
    // navigation is member 1 of array 3516.
    for (int array = 3513; array <= 3516; ++array) site.open_logo(array, 1);
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(browser.navigations.back(), "https://www.ahnlab.com/");
}

TEST_F(SiteCatalogueTest, BannersNavigateWithoutTouchingMenusAndHomePageOpensOutside) {
    // Banner clicks navigate without hiding menus, so `hides` stays at 0.
    site.banner_click(MainControl::YonhapPicture);
    site.banner_click(MainControl::OhmynewsPicture);
    site.banner_click(MainControl::DaejaboPicture);
    // The home button among the banners adds no browser navigation: four clicks give three
    // navigations.
    site.banner_click(MainControl::HomeButton);
    EXPECT_EQ(browser.navigations,
              (std::vector<std::string>{"https://www.yna.co.kr/", "https://www.ohmynews.com/",
                                        "https://www.jabo.co.kr/"}));
    EXPECT_EQ(hides, 0);
    // open_home_page goes to the shell and leaves the browser's navigations at three.
    site.open_home_page();
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"http://home.test/"}));
    EXPECT_EQ(browser.navigations.size(), 3u);
}

TEST_F(SiteCatalogueTest, AllNewspapersOpenOnlyAfterTheProgressWindowClosed) {
    // The pump runs before the progress window is shown, and the all-newspapers page is navigated
    // only after the progress window.
    special.open_all_newspapers();
    EXPECT_EQ(navigations_and_events(), (std::vector<std::string>{"events", "progress window",
                                                                  "http://server.test/all.html"}));
    special.show_home_page();
    // The other special pages each navigate once, in call order, and none of them hides the menus.
    special.open_ranking();
    special.open_breaking_news();
    special.search_articles();
    EXPECT_EQ(browser.navigations,
              (std::vector<std::string>{"http://server.test/all.html", "http://home.test/",
                                        "http://rank.test/", "http://flash.test/",
                                        "http://search.test/"}));
    EXPECT_EQ(hides, 0);
    // The page it opens is one the start-page and print actions refuse.
    EXPECT_TRUE(is_collected_page(endpoints::all_newspapers()));
}

// A window that lacks one menu of the catalogue fails when its controls are gathered.
TEST(CatalogueControlsGathering, AMissingMenuFailsLoudlyAtOnce) {
    // A deque keeps references to its elements valid across emplace_back, which ControlSet::add
    // holds on to.
    std::deque<FakeControl> fakes;
    ControlSet set;
    for (const auto& m : catalogue::menus()) {
        set.add(catalogue::label_control(m), fakes.emplace_back());
        // Every label is added, but the last menu is skipped, so exactly one control is missing.
        if (&m != &catalogue::menus().back())
            set.add(catalogue::menu_control(m), fakes.emplace_back());
    }
    try {
        CatalogueControls controls(set);
        FAIL() << "gathered the catalogue from a window without its last menu";
    } catch (const MissingControl& e) {
        // The error message must name the missing menu's control, so a maintainer can see which
        // control the window lacks.
        EXPECT_NE(std::string(e.what()).find(catalogue::menu_control(catalogue::menus().back())),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SiteCatalogueTest, InstallMenuHidesAndAnchorsUnderTheLabels) {
    // Every fake starts visible, so the hidden check below proves that install_menus hides the
    // menus.
    for (auto& [name, f] : cat.fakes) f.set_visible(true);
    install_menus(cat.controls, true);
    struct Case {
        const char* menu;
        int left;
    };
    // A menu takes the left of the first-bar label in its column. For example, LivingMenu gets
    // 3405 like GeneralMenu, even though its own label was never placed.
    const Case cases[] = {{"GeneralMenu", 3405},        {"LivingMenu", 3405},
                          {"CurrentAffairsMenu", 4845}, {"FashionMenu", 6285},
                          {"MusicMenu", 7725},          {"JoyMenu", 9165},
                          {"ComputersMenu", 10605}};
    for (const Case& c : cases) {
        EXPECT_FALSE(menu(c.menu).visible()) << c.menu;
        EXPECT_EQ(menu(c.menu).left(), c.left) << c.menu;
        // With the flag true the top is 165 + 270 + 785 = 1220, which lies 785 below the label's
        // bottom edge.
        EXPECT_EQ(menu(c.menu).top(), 165 + 270 + 785) << c.menu;
    }

    install_menus(cat.controls, false);
    // With the flag false the menu sits right under the label: 165 + 270 = 435.
    EXPECT_EQ(menu("InternetMenu").top(), 165 + 270);
}

}  // namespace
}  // namespace presslane
