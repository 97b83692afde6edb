#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the media settings window: the window itself, the new channel's name and
// address, the chosen channel's address, the channel list and the boards' pane, which its
// controller reaches, then the panes, labels, buttons and boards only the window uses.
// clang-format off
#define MEDIA_SETTINGS_CONTROLS(X)                                                                 \
    X(MediaSettingsDialog) X(NameBox) X(AddressBox) X(ChosenAddressBox) X(ChannelChoice)           \
    X(BoardsPane) X(ChannelsPane) X(NewChannelLabel) X(NameLabel) X(AddButton) X(NameExampleLabel) \
    X(AddressLabel) X(PlayTypedButton) X(AddressExampleLabel) X(ChannelLabel) X(PlayChosenButton)  \
    X(DeleteButton) X(VerifiedChannelsButton) X(HelpPane) X(HelpLabel) X(HelpEndLabel)             \
    X(NotProvidedLabel) X(SetUpFirstLabel) X(EasyToFindLabel) X(FindAddressesButton)               \
    X(BroadcastersButton) X(UpperBoardBrowser) X(LowerBoardBrowser)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(MediaSettingsControl, MEDIA_SETTINGS_CONTROLS)

}  // namespace presslane
