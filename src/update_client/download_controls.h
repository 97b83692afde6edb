#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the window both update programs show (lane_desk's update window and the
// updater's): the log, the progress bar, the size display with its label and the two buttons.
// The download control itself is created from its library and is not one of them.
#define DOWNLOAD_CONTROLS(X) \
    X(LogBox)                \
    X(DownloadBar)           \
    X(SizeLabel)             \
    X(SizeValueLabel)        \
    X(ManualUpdateButton)    \
    X(CancelButton)
PRESSLANE_DECLARE_CONTROLS(DownloadControl, DOWNLOAD_CONTROLS)

}  // namespace presslane
