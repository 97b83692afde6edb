#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the media settings window Form10: the window itself, the new channel's name and
// address, the chosen channel's address, the channel list and the boards' frame, which its
// controller reaches, then the frames, labels, buttons and boards only the window uses.
// clang-format off
#define FORM10_CONTROLS(X)                                                                         \
    X(Form10) X(Text1) X(Text2) X(Text3) X(Combo1) X(Frame2) X(Frame5) X(Label1) X(Label2)         \
    X(Command1) X(Label8) X(Label3) X(Command2) X(Label9) X(Label6) X(Command4) X(Command3)        \
    X(Command11) X(Frame1) X(Label13) X(Label7) X(Label10) X(Label12) X(Label5) X(Command5)        \
    X(Command88) X(WebBrowser1) X(WebBrowser2)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(MediaSettingsControl, FORM10_CONTROLS)

}  // namespace presslane
