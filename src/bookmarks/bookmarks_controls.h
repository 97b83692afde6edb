#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the bookmarks window: the site name and address boxes, the count and the
// picture that hides when the mouse passes over it, which its controller reaches, then the
// panes, labels, buttons and the list, which only the window uses.
// clang-format off
#define BOOKMARKS_CONTROLS(X)                                                                      \
    X(NameBox) X(AddressBox) X(CountLabel) X(HidingPicture) X(EntryPane) X(NameLabel)              \
    X(AddressLabel) X(AddButton) X(CancelButton) X(OpenAddressButton) X(ManagePane)                \
    X(HeadingLabel) X(BookmarkList) X(DeleteButton) X(DeleteAllButton)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(BookmarksControl, BOOKMARKS_CONTROLS)

}  // namespace presslane
