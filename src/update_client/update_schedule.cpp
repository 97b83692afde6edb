/*
 * Decides activation checks with flags alone. An activation before the load ends sets
 * check_pending_, which load_finished returns once and clears.
 */
#include "update_client/update_schedule.h"

#include <utility>

namespace presslane {

bool UpdateSchedule::main_window_activated() {
    // A return needs another window seen since the last check, and not the question.
    const bool returning = other_window_seen_ && !last_was_question_;
    if (!first_ && !returning) return false;
    first_ = false;
    other_window_seen_ = false;
    if (!loaded_) {
        check_pending_ = true;
        return false;
    }
    return true;
}

bool UpdateSchedule::load_finished() {
    loaded_ = true;
    return std::exchange(check_pending_, false);
}

void UpdateSchedule::other_window_focused(bool question_open) {
    other_window_seen_ = true;
    last_was_question_ = question_open;
}

}  // namespace presslane
