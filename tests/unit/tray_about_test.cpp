/*
 * Tests the tray icon controller and the About window controller. TrayController gets a tray icon,
 * a clock for the moment stamped into its balloon, and three callbacks: one reads the window
 * state, one hides the window and one restores it. FakeTrayIcon logs each add, modify and remove
 * with the balloon text. This lets the tests check that the record is built once at the first add
 * and that right-clicks re-show it only while an icon exists. A separate test shows that a
 * notification arriving while another is being handled is dropped. AboutController fills fake
 * labels and text boxes on load and calls its close callback on close.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "fakes/fake_controls.h"
#include "shell/about_controller.h"
#include "shell/tray_controller.h"

namespace presslane {
namespace {

// Records each icon call together with the balloon text it carried, so tests can compare the whole
// call sequence.
struct FakeTrayIcon : TrayIcon {
    void add(const TrayRecord& r) override { calls.push_back("add " + r.balloon_text); }
    void modify(const TrayRecord& r) override { calls.push_back("modify " + r.balloon_text); }
    void remove() override { calls.push_back("remove"); }
    std::vector<std::string> calls;
};

class TrayTest : public ::testing::Test {
protected:
    // The state callback reads the fixture's `state` member, so a case can change the reported
    // window state before each message.
    TrayTest()
        : tray(icon, clock,
               {[this] { return state; }, [this] { actions.push_back("hide"); },
                [this] { actions.push_back("normal"); }}) {}

    FakeTrayIcon icon;
    FakeClock clock;
    TrayController::WindowState state = TrayController::WindowState::Normal;
    std::vector<std::string> actions;
    TrayController tray;
};

TEST_F(TrayTest, TheRecordCarriesTheStartUpMomentAndRightClicksShowItAgain) {
    clock.date = "2026-12-10";
    clock.time = "09:15:00";
    // The balloon text is stamped with the clock's date and time at this first add.
    tray.add_tray_icon();
    const std::string balloon = "이제 편리하게 뉴스를 검색하세요 - 프레스레인 2026-12-10 09:15:00";
    EXPECT_EQ(tray.record().tooltip, "Press Lane 2005");
    EXPECT_EQ(tray.record().balloon_title, "Press Lane");
    EXPECT_TRUE(tray.record().information_icon);
    // The later time must not appear: the right-click's modify below repeats the 09:15:00 balloon.
    clock.time = "11:40:00";
    tray.icon_message(TrayController::kRightButtonUp);
    // A second add makes no icon call, because the record already exists.
    tray.add_tray_icon();  // the record is built once
    tray.remove_tray_icon();
    // A second remove makes no call; only one "remove" appears in the log.
    tray.remove_tray_icon();
    tray.icon_message(TrayController::kRightButtonUp);  // no icon left to show it on
    EXPECT_EQ(icon.calls,
              (std::vector<std::string>{"add " + balloon, "modify " + balloon, "remove"}));
    // Right-clicks neither hide nor restore the window.
    EXPECT_TRUE(actions.empty());
}

TEST_F(TrayTest, LeftReleaseHidesANormalWindowAndRestoresAnyOther) {
    using S = TrayController::WindowState;
    const struct {
        S state;
        int message;
        const char* action;
    } cases[] = {
        {S::Normal, TrayController::kLeftButtonUp, "hide"},
        {S::Hidden, TrayController::kLeftButtonUp, "normal"},
        {S::Minimised, TrayController::kLeftButtonUp, "normal"},
        {S::Maximised, TrayController::kLeftButtonUp, "normal"},
        {S::Normal, 512, ""},
        {S::Hidden, 513, ""},
        {S::Normal, 515, ""},
    };
    tray.add_tray_icon();
    for (const auto& c : cases) {
        actions.clear();
        state = c.state;
        tray.icon_message(c.message);
        EXPECT_EQ(actions,
                  c.action[0] ? std::vector<std::string>{c.action} : std::vector<std::string>{});
        // The busy flag is cleared again after each message has been handled.
        EXPECT_FALSE(tray.tray_busy());
    }
}

// A notification arriving while one is handled (hiding lets window events run) is dropped.
TEST(TrayGuard, ANotificationDuringAnotherIsDropped) {
    FakeTrayIcon icon;
    FakeClock clock;
    std::vector<std::string> actions;
    // The hide callback needs the controller that is being constructed with it, so the pointer is
    // filled in after construction.
    TrayController* self = nullptr;
    TrayController tray(icon, clock,
                        {[] { return TrayController::WindowState::Normal; },
                         [&] {
                             actions.push_back("hide");
                             // A re-entrant left release, sent while the first one is still inside
                             // its hide callback, is dropped while the controller reports busy.
                             self->icon_message(TrayController::kLeftButtonUp);
                             EXPECT_TRUE(self->tray_busy());
                         },
                         [&] { actions.push_back("normal"); }});
    self = &tray;
    tray.icon_message(TrayController::kLeftButtonUp);
    // Only the outer release acted; the nested one added no second hide.
    EXPECT_EQ(actions, std::vector<std::string>{"hide"});
    EXPECT_FALSE(tray.tray_busy());
}

TEST(AboutController, ShowsTheVersionAndTheHistoryInItsOrder) {
    FakeControls<AboutControl> controls;
    bool closed = false;
    AboutController about(controls.controls, "4.47", "http://www.presslane.co.kr",
                          [&] { closed = true; });
    about.load();
    // The version label joins "Lane Desk " with the version string passed in.
    EXPECT_EQ(controls[AboutControl::VersionLabel].text, "Lane Desk 4.47");
    EXPECT_EQ(controls[AboutControl::SloganLabel].text, "\"손가락 하나로 모든 뉴스를...\"");
    EXPECT_EQ(controls[AboutControl::HomePageLabel].text, "홈페이지: http://www.presslane.co.kr");
    EXPECT_EQ(controls[AboutControl::EmailLabel].text.rfind("이메일: ", 0), 0u);

    const std::string history = controls[AboutControl::HistoryBox].text;
    EXPECT_EQ(history.rfind(
                  "(Upgrade History)\r\n\r\n2005.3.20 : 프레스레인 미디어 채널 기능 보강\r\n", 0),
              0u);
    // Every line ends in CR LF: no bare LF, and a blank line only between two months.
    for (std::size_t at = history.find('\n'); at != std::string::npos;
         at = history.find('\n', at + 1)) {
        // at - 1 is always in range, because the history starts with "(Upgrade History)", so no
        // '\n' can sit at index 0.
        EXPECT_EQ(history[at - 1], '\r');
    }
    EXPECT_NE(history.find("2005.3.17 : 자체 업그레이드(Self) 기능 추가\r\n\r\n2005.2.10"),
              std::string::npos);
    // The identity entry opens the 2004.11.01 group, right after the last 2004.11.09 entry.
    const auto last_09 = history.find("2004.11.09 : 기본 창 크기 재 설정 기능 추가\r\n");
    // The search starts at the last 2004.11.09 line, so it finds the first 2004.11.01 entry after
    // it. The check below requires that entry to begin exactly where that line ends.
    const auto identity = history.find("2004.11.01 : ", last_09);
    EXPECT_EQ(identity,
              last_09 + std::string("2004.11.09 : 기본 창 크기 재 설정 기능 추가\r\n").size());
    EXPECT_LT(identity, history.find("2004.11.01 : 편리한 인터페이스로 디자인 대폭 보강"));
    // The history ends with a final CR LF, not with a blank line check or bare text.
    EXPECT_EQ(history.substr(history.size() - 2), "\r\n");
    EXPECT_NE(
        history.find(
            "2004.07.23 : 뉴스 스크랩 기능 추가\r\n2004.07.17 : 시작페이지 설정 기능 추가\r\n"),
        std::string::npos);

    const std::string terms = controls[AboutControl::TermsBox].text;
    // The terms are numbered 1., 2. and 3., each at the start of a line, in that order.
    EXPECT_LT(terms.find("\r\n1. "), terms.find("\r\n2. "));
    EXPECT_LT(terms.find("\r\n2. "), terms.find("\r\n3. "));
    EXPECT_EQ(controls[AboutControl::ThanksBox].text.rfind("(도움주신분들)\r\n", 0), 0u);

    about.close();
    EXPECT_TRUE(closed);
}

TEST(AboutController, AnInstalledCopySaysItsUpdatesComeWithTheSystemsPackages) {
    for (const bool installed : {false, true}) {
        FakeControls<AboutControl> controls;
        // A null close callback is enough here, because close is never called in this test.
        AboutController about(controls.controls, "4.47", "http://www.presslane.co.kr", nullptr,
                              installed);
        about.load();
        // Only an installed copy shows the packaged-updates label; otherwise the label stays
        // hidden and empty. The version label is the same either way.
        EXPECT_EQ(controls[AboutControl::PackagedUpdatesLabel].shown, installed);
        EXPECT_EQ(controls[AboutControl::PackagedUpdatesLabel].text,
                  installed ? "업데이트는 시스템의 패키지 관리자(apt)를 통해 제공됩니다." : "");
        EXPECT_EQ(controls[AboutControl::VersionLabel].text, "Lane Desk 4.47");
    }
}

}  // namespace
}  // namespace presslane
