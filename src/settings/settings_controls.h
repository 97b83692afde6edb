#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the settings dialog: the start page box, the channel played at start, the
// "current page" button (its tooltip) and the help picture, which its controller reaches, then the
// panes, labels, boxes and buttons only the window uses.
// clang-format off
#define SETTINGS_CONTROLS(X)                                                                       \
    X(StartPageBox) X(AutoPlayChoice) X(CurrentPageButton) X(HelpPicture) X(StartPagePane)         \
    X(StartPageLabel) X(HomePageButton) X(NewspaperShopButton) X(NewsstandButton)                  \
    X(BlankPageButton) X(PopupPane) X(PopupCheck) X(PopupLabel) X(AutoStartPane)                   \
    X(AutoStartCheck) X(AutoStartLabel) X(WindowSizePane) X(WindowSizeLabel) X(ResetSizeButton)    \
    X(AutoPlayPane) X(AutoPlayLabel) X(AutoPlayEndLabel) X(HelpButton) X(VerifiedChannelsButton)   \
    X(OkButton) X(CancelButton) X(ApplyButton) X(HelpCloseLabel)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(SettingsControl, SETTINGS_CONTROLS)

}  // namespace presslane
