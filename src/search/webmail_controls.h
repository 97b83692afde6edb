#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the web-mail window: the window itself, the provider, the id and the password,
// which its controller reaches, then the pictures, labels, pane and buttons, the providers' logos
// in the order of WebmailController::kProviders, and the ribbon under them.
// clang-format off
#define WEBMAIL_CONTROLS(X)                                                                       \
    X(WebmailDialog) X(ProviderChoice) X(IdBox) X(PasswordBox) X(EnvelopePicture) X(HintLabel)    \
    X(LoginPane) X(LoginButton) X(ProviderLabel) X(IdLabel) X(PasswordLabel) X(KeyPicture)        \
    X(WaitLoginButton) X(DaumLogo) X(EmpalLogo) X(NateLogo) X(HotmailLogo) X(NaverLogo)           \
    X(OrgioLogo) X(ParanLogo) X(KoreaDotComLogo) X(NettianLogo) X(YahooLogo) X(GmailLogo)         \
    X(RibbonPicture)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(WebmailControl, WEBMAIL_CONTROLS)

}  // namespace presslane
