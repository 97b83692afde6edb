#pragma once

#include <memory>
#include <vector>

#include "common/qt/combo_items.h"
#include "search/qt/search_dialog.h"
#include "search/portal_search_controller.h"

namespace presslane {

class Browser;
class Control;
class EventPump;

// The portal search window on Qt: builds its controls and forwards their events to the
// PortalSearchController; every activation of the window runs its activate().
class PortalSearchDialog : public SearchDialog {
    Q_OBJECT
public:
    // form1, frame10: the main window's outer frame and status bar.
    PortalSearchDialog(
        const Control& form1, const Control& frame10, Browser& web1, EventPump& pump,
        std::vector<PortalSearchController::Site> sites = PortalSearchController::default_sites(),
        QWidget* parent = nullptr);
    ~PortalSearchDialog() override;

private:
    std::unique_ptr<ComboItems> engines_;
    std::unique_ptr<PortalSearchController> controller_;
};

}  // namespace presslane
