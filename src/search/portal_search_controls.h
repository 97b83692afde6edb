#pragma once

#include "common/controls.h"

namespace presslane {

// The controls of the portal search window: the window itself, the engine name and the query,
// which its controller reaches, then the pictures, labels, pane and button, the engines' logos in
// the order of PortalSearchController::kEngines, and the ribbon under them.
// clang-format off
#define PORTAL_SEARCH_CONTROLS(X)                                                                 \
    X(PortalSearchDialog) X(EngineChoice) X(QueryBox) X(BannerPicture) X(HintLabel)               \
    X(GlobePicture) X(SearchPane) X(SearchButton) X(EngineLabel) X(QueryLabel) X(NaverLogo)       \
    X(EmpasLogo) X(DaumLogo) X(YahooLogo) X(GoogleLogo) X(NateLogo) X(RibbonPicture)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(PortalSearchControl, PORTAL_SEARCH_CONTROLS)

}  // namespace presslane
