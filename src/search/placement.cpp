/*
 * Sets a search window's left and top from the main window's frame and the height of its status
 * bar.
 */
#include "search/placement.h"

#include "common/control.h"

namespace presslane {

void place_over_status_bar(Control& window, const Control& main_window, const Control& status_pane,
                           int left_offset) {
    window.set_left(main_window.left() + left_offset);
    // For example, main top 0, main height 9000, bar 300 and window 2000 give a top of 6500.
    window.set_top(main_window.top() + main_window.height() -
                   (status_pane.height() + window.height() + 200));
}

}  // namespace presslane
