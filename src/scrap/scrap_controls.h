#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the scrap dialog: the title and the address box, which its controller
// reaches, then the labels and the two buttons, which only the window uses.
// clang-format off
#define SCRAP_CONTROLS(X)                                                                  \
    X(TitleBox) X(AddressBox) X(HeadingLabel) X(TitleLabel) X(AddressLabel) X(SaveButton)  \
    X(CancelButton)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(ScrapControl, SCRAP_CONTROLS)

}  // namespace presslane
