#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the settings dialog Form3: the start page box, the channel played at start, the
// "current page" button (its tooltip) and the help picture, which its controller reaches, then the
// frames, labels, boxes and buttons only the window uses.
// clang-format off
#define FORM3_CONTROLS(X)                                                                          \
    X(Text1) X(Combo1) X(Command8) X(Picture1) X(Frame1) X(Label1) X(Command4) X(Command5)         \
    X(Command6) X(Command7) X(Frame2) X(Check1) X(Label2) X(Frame3) X(Check2) X(Label3) X(Frame4)  \
    X(Label4) X(Command9) X(Frame5) X(Label5) X(Label6) X(Command10) X(Command11) X(Command1)      \
    X(Command2) X(Command3) X(Label7)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(SettingsControl, FORM3_CONTROLS)

}  // namespace presslane
