/*
 * Builds the modal scrap dialog on Qt: a bold heading, a title box and an address box with their
 * labels, and save and cancel buttons, each registered in controls_ under its ScrapControl id. The
 * control set goes to a ScrapController, which does the work. The dialog only forwards events to
 * it: the buttons to save and cancel, and Enter in either box to box_key_press. load runs at the
 * end of the constructor, after every control is registered and connected. open builds a dialog on
 * the stack, sets the save callback and blocks in exec, so each opening has its own dialog and
 * controller.
 */
#include "scrap/qt/scrap_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/dialog_enter.h"

namespace presslane {

ScrapDialog::ScrapDialog(ArticleSource source, Dialogs& dialogs, const Clock& clock,
                         const std::filesystem::path& app_folder, QWidget* parent)
    : QDialog(parent) {
    setObjectName("ScrapDialog");
    setWindowTitle("프레스레인 스크랩북");
    setModal(true);

    // add stores the widget under its id and hands it back, so the code below can still style it
    // and place it in the layouts.
    auto* heading =
        controls_.add(ScrapControl::HeadingLabel, new QLabel("현재 기사를 스크랩합니다"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* title_label = controls_.add(ScrapControl::TitleLabel, new QLabel("제목 (저장될 제목)"));
    auto* title = controls_.add(ScrapControl::TitleBox, new QLineEdit);
    title->setToolTip("기사의 제목을 블럭복사 하신 후 붙여넣어주시면 편리합니다");
    auto* address_label =
        controls_.add(ScrapControl::AddressLabel, new QLabel("URL (스크랩된 주소)"));
    auto* address = controls_.add(ScrapControl::AddressBox, new QLineEdit);
    title->setAccessibleName("제목");
    address->setAccessibleName("URL");
    auto* save = controls_.add(ScrapControl::SaveButton, new QPushButton("스크랩하기"));
    auto* cancel = controls_.add(ScrapControl::CancelButton, new QPushButton("취소"));

    auto* grid = new QGridLayout;
    grid->addWidget(title_label, 0, 0);
    grid->addWidget(title, 0, 1);
    grid->addWidget(address_label, 1, 0);
    grid->addWidget(address, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // 520 pixels wide at first; the height comes from the layout's hint, so the dialog is only as
    // tall as its rows.
    resize(520, sizeHint().height());

    // The controller's close callback calls close(), which ends exec() in open and so ends the
    // dialog's life.
    controller_ =
        std::make_unique<ScrapController>(Controls<ScrapControl>(controls_), std::move(source),
                                          dialogs, clock, app_folder, [this] { close(); });
    connect(save, &QPushButton::clicked, this, [this] { controller_->save(); });
    connect(cancel, &QPushButton::clicked, this, [this] { controller_->cancel(); });
    // Enter in a box saves through the box's own handler, once; elsewhere it presses 스크랩하기.
    const auto enter = [this] { controller_->box_key_press(13); };
    // 13, the carriage-return code, is passed as the key pressed in whichever box has the focus.
    set_default_button(this, save, {{title, enter}, {address, enter}});
    // load runs last, once the controller exists and every control is in controls_.
    controller_->load();
}

ScrapDialog::~ScrapDialog() = default;

void ScrapDialog::open(ArticleSource source, Dialogs& dialogs, const Clock& clock,
                       const std::filesystem::path& app_folder, QWidget* parent,
                       std::function<void(const ScrapRow&)> on_saved) {
    // A local dialog: it and its controller are destroyed when open returns.
    ScrapDialog dialog(std::move(source), dialogs, clock, app_folder, parent);
    // on_saved is set after the constructor's load, but before exec lets the reader save anything.
    dialog.controller_->set_on_saved(std::move(on_saved));
    dialog.exec();
}

}  // namespace presslane
