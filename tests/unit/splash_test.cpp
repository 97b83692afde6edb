/*
 * Tests the splash and progress-window controllers over a fake clock, a fake event pump and a fake
 * progress bar. SplashController paces its bar up to 7000 while waiting through the pump, and it
 * logs its load, show and close callbacks. The tests check that the main window is loaded once,
 * whether the activation or the timer comes first or the timer fires inside the activation's wait.
 * ProgressController is checked to fill its bar and close itself once, even when it is activated
 * again or told mid-run that its activation is overdue.
 */
#include "shell/splash_controller.h"

#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "fakes/fake_control.h"
#include "fakes/fake_event_pump.h"
#include "shell/progress_controller.h"

namespace presslane {
namespace {

class SplashTest : public ::testing::Test {
protected:
    SplashTest()
        : pump(clock),
          splash(bar, pump, clock,
                 {[this] { log.push_back("load"); }, [this] { log.push_back("show"); },
                  [this] { log.push_back("close"); }}) {}

    FakeClock clock;
    FakeEventPump pump;
    FakeProgressBar bar;
    std::vector<std::string> log;
    SplashController splash;
};

TEST_F(SplashTest, ActivationPacesTheBarThenLoadsTheMainWindow) {
    splash.activate();
    // The bar ends full at 7000 of 7000, after more than one second of fake waiting.
    EXPECT_EQ(bar.current, 7000);
    EXPECT_EQ(bar.maximum, 7000);
    EXPECT_GT(pump.waited, 1.0);
    // Activation alone only loads; showing the main window and closing the splash wait for
    // time_up.
    EXPECT_EQ(log, std::vector<std::string>{"load"});
    splash.time_up();
    EXPECT_EQ(log, (std::vector<std::string>{"load", "show", "close"}));
}

TEST_F(SplashTest, TimerFirstLoadsAndShowsAndTheActivationThenLoadsNothing) {
    // The timer alone loads, shows and closes. The later activation then adds nothing to the log.
    splash.time_up();
    splash.activate();
    EXPECT_EQ(log, (std::vector<std::string>{"load", "show", "close"}));
}

// The timer normally fires inside the activation's wait; the main window is loaded once and the
// routine unwinds without touching the closed splash's bar.
TEST_F(SplashTest, TimerInsideTheActivationWaitLoadsOnce) {
    pump.on_event = [this] {
        // Fires time_up while the activation's wait is still pumping, on the second pending run.
        if (pump.pending_runs == 2) splash.time_up();
    };
    splash.activate();
    EXPECT_EQ(log, (std::vector<std::string>{"load", "show", "close"}));
    // The splash closed before its routine stepped the bar, and the bar is not touched afterwards.
    EXPECT_EQ(bar.steps, 0);
}

TEST_F(SplashTest, ReactivationRunsTheRoutineAgainWithoutASecondLoad) {
    splash.activate();
    splash.activate();
    EXPECT_EQ(log, std::vector<std::string>{"load"});
    // Each of the two runs makes 7001 bar steps, but only the first activation loads the main
    // window.
    EXPECT_EQ(bar.steps, 2 * 7001);
}

TEST(ProgressWindowTest, PacesItsBarThenClosesItselfOnce) {
    FakeClock clock;
    FakeEventPump pump(clock);
    FakeProgressBar bar;
    int closes = 0;
    ProgressController progress(bar, pump, clock, [&] { ++closes; });
    // Activated again while its first run waits.
    pump.on_event = [&] {
        // A second activation arrives while the first run is still waiting (on the third pending
        // run). The window still closes only once.
        if (pump.pending_runs == 3) progress.activate();
    };
    progress.activate();
    EXPECT_EQ(bar.current, 7000);
    EXPECT_EQ(closes, 1);
    EXPECT_GT(pump.waited, 1.3);
}

TEST(ProgressWindowTest, RunsOnceWhenNeverActivatedAndNotAgainAfterAnActivation) {
    FakeClock clock;
    FakeEventPump pump(clock);
    FakeProgressBar bar;
    int closes = 0;
    ProgressController never_activated(bar, pump, clock, [&] { ++closes; });
    // With no activation at all, the overdue call runs the routine itself, filling the bar and
    // closing once.
    never_activated.activation_overdue();
    EXPECT_EQ(bar.current, 7000);
    EXPECT_EQ(closes, 1);

    FakeProgressBar bar2;
    ProgressController activated(bar2, pump, clock, [&] { ++closes; });
    // The overdue call comes while the activation's run still waits.
    pump.on_event = [&] { activated.activation_overdue(); };
    activated.activate();
    EXPECT_EQ(bar2.steps, 7001);
    EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace presslane
