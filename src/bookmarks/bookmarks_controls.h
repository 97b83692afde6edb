#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the bookmarks window Form5: the site name and address boxes, the count and the
// picture that hides when the mouse passes over it, which its controller reaches, then the
// frames, labels, buttons and the list, which only the window uses.
// clang-format off
#define FORM5_CONTROLS(X)                                                                          \
    X(Text1) X(Text2) X(Label4) X(Picture11) X(Frame1) X(Label2) X(Label3) X(Command1)             \
    X(Command2) X(Command3) X(Frame2) X(Label1) X(List1) X(Command4) X(Command5)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(BookmarksControl, FORM5_CONTROLS)

}  // namespace presslane
