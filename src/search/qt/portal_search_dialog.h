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
    // main_window, status_pane: the main window's outer frame and status bar.
    PortalSearchDialog(
        const Control& main_window, const Control& status_pane, Browser& main_browser,
        EventPump& pump,
        std::vector<PortalSearchController::Site> sites = PortalSearchController::default_sites(),
        QWidget* parent = nullptr);
    ~PortalSearchDialog() override;

private:
    std::unique_ptr<ComboItems> engines_;
    std::unique_ptr<PortalSearchController> controller_;
};

}  // namespace presslane
