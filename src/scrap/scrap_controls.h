#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the scrap dialog Form2: the title and the address box, which its controller
// reaches, then the labels and the two buttons, which only the window uses.
#define FORM2_CONTROLS(X) X(Text1) X(Text2) X(Label1) X(Label2) X(Label3) X(Command1) X(Command2)
PRESSLANE_DECLARE_CONTROLS(ScrapControl, FORM2_CONTROLS)

}  // namespace presslane
