#include "update_client/update_schedule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace presslane {
namespace {

// A run of the main window's life, one step a letter: L the load ends, A the main window becomes
// active, O another window of the program takes the focus, Q the check's own question does. Each
// step that starts a check writes "check".
std::vector<std::string> checks_of(const std::string& steps) {
    UpdateSchedule schedule;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        bool check = false;
        switch (steps[i]) {
            case 'L':
                check = schedule.load_finished();
                break;
            case 'A':
                check = schedule.main_window_activated();
                break;
            case 'O':
                schedule.other_window_focused(false);
                break;
            case 'Q':
                schedule.other_window_focused(true);
                break;
        }
        if (check) out.push_back(std::to_string(i) + steps[i]);
    }
    return out;
}

TEST(UpdateSchedule, ChecksOnFirstActivationAndOnEachReturnFromAnotherWindow) {
    struct Case {
        const char* steps;
        std::vector<std::string> checks;
    };
    const Case cases[] = {
        // Shown during the load: held back until the load ends, and checked once.
        {"AL", {"1L"}},
        {"AAL", {"2L"}},
        {"L", {}},
        // Activated after the load: at once; again only after another window had the focus.
        {"LA", {"1A"}},
        {"LAA", {"1A"}},
        {"LAOA", {"1A", "3A"}},
        {"LAOAOA", {"1A", "3A", "5A"}},
        // Coming back from the check's own question is no return.
        {"LAQA", {"1A"}},
        // The last window seen counts: a question after another window is no return...
        {"LAOQA", {"1A"}},
        // ...and another window after the question is one.
        {"LAQOA", {"1A", "4A"}},
        // A return during the load is held back like the first activation.
        {"AOAL", {"3L"}},
    };
    for (const Case& c : cases) EXPECT_EQ(checks_of(c.steps), c.checks) << c.steps;
}

}  // namespace
}  // namespace presslane
