#pragma once

namespace presslane {

// When the main window checks for a new version: when it first becomes the program's active
// window, and whenever the user returns to it from another window of the program. Coming back
// from the check's own question, or from another program, is no return from a window of the
// program. An activation during the load sequence (the window is shown half-way through it) is
// checked only once the load has ended, so that the question never opens inside the load's waits.
class UpdateSchedule {
public:
    // The main window became the active window: true when a check runs now.
    bool main_window_activated();
    // The load sequence ended: true when an activation held back during it is checked now.
    bool load_finished();
    // Another window of the program took the focus; question_open: it is the check's own question.
    void other_window_focused(bool question_open);

private:
    bool loaded_ = false;
    bool check_pending_ = false;
    bool first_ = true;
    bool other_window_seen_ = false;
    bool last_was_question_ = false;
};

}  // namespace presslane
