#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the article mail window Form4: the frame whose caption tells that a mail is on
// its way, the recipient, the sender's name and the sender's e-mail, which its controller reaches,
// then the labels, the content box, the progress bar, the send button and the window's browser.
// clang-format off
#define FORM4_CONTROLS(X)                                                                          \
    X(Frame1) X(Text1) X(Text2) X(Text3) X(Label1) X(Label2) X(Label3) X(Label4) X(Text4)          \
    X(ProgressBar1) X(Command1) X(WebBrowser1)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(MailControl, FORM4_CONTROLS)

}  // namespace presslane
