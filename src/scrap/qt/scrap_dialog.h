#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QDialog>

#include "common/qt/widget_control_set.h"
#include "scrap/scrap_controller.h"

class QLineEdit;

namespace presslane {

class Clock;
class Dialogs;

// The scrap dialog on Qt: builds its controls and forwards their events to the
// ScrapController. Built anew for every opening.
class ScrapDialog : public QDialog {
    Q_OBJECT
public:
    ScrapDialog(ArticleSource source, Dialogs& dialogs, const Clock& clock,
                const std::filesystem::path& app_folder, QWidget* parent = nullptr);
    ~ScrapDialog() override;

    // Opens the dialog modally and returns when it has closed.
    // on_saved: as ScrapController::set_on_saved.
    static void open(ArticleSource source, Dialogs& dialogs, const Clock& clock,
                     const std::filesystem::path& app_folder, QWidget* parent,
                     std::function<void(const ScrapRow&)> on_saved = {});

private:
    WidgetControlSet controls_;
    std::unique_ptr<ScrapController> controller_;
};

}  // namespace presslane
