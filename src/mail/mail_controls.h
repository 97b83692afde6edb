#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the article mail window: the pane whose caption tells that a mail is on its
// way, the recipient, the sender's name and the sender's e-mail, which its controller reaches,
// then the labels, the content box, the progress bar, the send button and the window's browser.
// clang-format off
#define MAIL_CONTROLS(X)                                                                      \
    X(MailPane) X(RecipientBox) X(SenderNameBox) X(SenderEmailBox) X(RecipientLabel)          \
    X(SenderNameLabel) X(SenderEmailLabel) X(ContentLabel) X(ContentBox) X(SendingBar)        \
    X(SendButton) X(MailBrowser)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(MailControl, MAIL_CONTROLS)

}  // namespace presslane
