#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the portal search window Form8: the window itself, the engine name and the
// query, which its controller reaches, then the pictures, labels, frame and button, the engines'
// logos Image2 and Image4 to Image8, and the ribbon under them.
// clang-format off
#define FORM8_CONTROLS(X)                                                                          \
    X(Form8) X(Combo1) X(Text1) X(Image1) X(Label1) X(Image3) X(Frame1) X(Command1) X(Label2)      \
    X(Label3) X(Image2) X(Image4) X(Image5) X(Image6) X(Image7) X(Image8) X(Image9)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(PortalSearchControl, FORM8_CONTROLS)

}  // namespace presslane
