#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the web-mail window Form7: the window itself, the provider, the id and the
// password, which its controller reaches, then the pictures, labels, frame and buttons, the
// providers' logos Image2 and Image4 to Image13, and the ribbon under them.
// clang-format off
#define FORM7_CONTROLS(X)                                                                          \
    X(Form7) X(Combo1) X(Text1) X(Text2) X(Image1) X(Label1) X(Frame1) X(Command1) X(Label2)       \
    X(Label3) X(Label4) X(Image3) X(Command2) X(Image2) X(Image4) X(Image5) X(Image6) X(Image7)    \
    X(Image8) X(Image9) X(Image10) X(Image11) X(Image12) X(Image13) X(Image14)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(WebmailControl, FORM7_CONTROLS)

}  // namespace presslane
