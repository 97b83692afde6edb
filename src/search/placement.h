#pragma once

namespace presslane {

class Control;

// Places a search window just above the main window's status bar: its left is the main window's
// left plus left_offset, its bottom 200 twips above the status bar's height from the main window's
// bottom. main_window: the main window's outer frame; status_pane: its status bar.
void place_over_status_bar(Control& window, const Control& main_window, const Control& status_pane,
                           int left_offset);

}  // namespace presslane
