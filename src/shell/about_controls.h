#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the about window its controller fills: the slogan, version and notice labels,
// the history, thanks and terms boxes, the e-mail and home page lines, the OK button's caption,
// and the line an installed copy adds about its updates; then the logo, which only the window
// uses.
// clang-format off
#define ABOUT_CONTROLS(X)                                                                    \
    X(SloganLabel) X(VersionLabel) X(FreeUseLabel) X(FreeUseEndLabel) X(QuestionsLabel)      \
    X(QuestionsEndLabel) X(EmailLabel) X(HomePageLabel) X(HistoryBox) X(ThanksBox)           \
    X(TermsBox) X(OkButton) X(PackagedUpdatesLabel) X(LogoPicture)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(AboutControl, ABOUT_CONTROLS)

}  // namespace presslane
