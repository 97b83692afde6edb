#pragma once

#include <memory>

#include "common/qt/combo_items.h"
#include "search/qt/search_dialog.h"
#include "search/webmail_controller.h"

namespace presslane {

class Control;

// The web-mail window on Qt: builds its controls and forwards their events to the
// WebmailController; every activation of the window runs its activate(), and every route that
// closes it runs unload() once.
class WebmailDialog : public SearchDialog {
    Q_OBJECT
public:
    // main_window, status_pane: the main window's outer frame and status bar.
    WebmailDialog(const Control& main_window, const Control& status_pane,
                  WebmailController::Ports ports,
                  WebmailController::Sites sites = WebmailController::default_sites(),
                  QWidget* parent = nullptr);
    ~WebmailDialog() override;

    void done(int result) override;

private:
    std::unique_ptr<ComboItems> providers_;
    std::unique_ptr<WebmailController> controller_;
};

}  // namespace presslane
