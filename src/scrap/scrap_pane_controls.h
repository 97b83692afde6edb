#pragma once

#include "common/controls.h"

namespace presslane {

// The controls the scrap pane puts into the main window's ScrapbookPane: the four buttons of
// ScrapbookController, then the kept page's button, the search box, the note of pages still being
// kept, and the button that exports the scrapbook as a book. Their object names are these names.
// clang-format off
#define SCRAP_PANE_CONTROLS(X)                                                                     \
    X(ReadAgainButton) X(DeleteSelectedButton) X(BackupButton) X(DeleteAllButton)                  \
    X(ScrapKeptView) X(ScrapSearch) X(ScrapKeepNote) X(ScrapExport)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(ScrapPaneControl, SCRAP_PANE_CONTROLS)

}  // namespace presslane
