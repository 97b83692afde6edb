#pragma once

#include <memory>
#include <string>

#include <QDialog>

#include "common/qt/widget_control_set.h"
#include "shell/about_controller.h"

namespace presslane {

// The about window on Qt: a fixed dialog centred on the screen, built anew for every opening.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // installed: a copy installed by a system package; its window is one line taller, for the
    // line that says where its updates come from.
    AboutDialog(std::string version, std::string home_page, bool installed,
                QWidget* parent = nullptr);
    ~AboutDialog() override;

    // Opens the window modally and returns when it has closed.
    static void open(std::string version, std::string home_page, bool installed, QWidget* parent);

private:
    WidgetControlSet controls_;
    std::unique_ptr<AboutController> controller_;
};

}  // namespace presslane
