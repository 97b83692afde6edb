/*
 * Builds the modal scrap dialog on Qt and wires it to a ScrapController. The controls are
 * registered in controls_ under the ScrapControl ids Label1 to Command2 and laid out as a bold
 * heading, a two-row grid of label and box, and a right-aligned button row. The buttons' clicks
 * and Enter in either box go to the controller's Command1_Click, Command2_Click and Text_KeyPress
 * handlers. Form_Load runs at the end of the constructor, once the controller exists. open builds
 * a fresh dialog on its own stack frame, sets the save callback and blocks in exec until the
 * dialog closes.
 */
#include "scrap/qt/form2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/dialog_enter.h"

namespace presslane {

Form2::Form2(ArticleSource source, Dialogs& dialogs, const Clock& clock,
             const std::filesystem::path& app_folder, QWidget* parent)
    : QDialog(parent) {
    setObjectName("Form2");
    setWindowTitle("프레스레인 스크랩북");
    setModal(true);

    // add registers the widget under its id and returns it typed, so it can still be styled and
    // laid out here.
    auto* heading = controls_.add(ScrapControl::Label1, new QLabel("현재 기사를 스크랩합니다"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* title_label = controls_.add(ScrapControl::Label2, new QLabel("제목 (저장될 제목)"));
    auto* title = controls_.add(ScrapControl::Text1, new QLineEdit);
    title->setToolTip("기사의 제목을 블럭복사 하신 후 붙여넣어주시면 편리합니다");
    auto* address_label = controls_.add(ScrapControl::Label3, new QLabel("URL (스크랩된 주소)"));
    auto* address = controls_.add(ScrapControl::Text2, new QLineEdit);
    title->setAccessibleName("제목");
    address->setAccessibleName("URL");
    auto* save = controls_.add(ScrapControl::Command1, new QPushButton("스크랩하기"));
    auto* cancel = controls_.add(ScrapControl::Command2, new QPushButton("취소"));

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
    // Starts 520 pixels wide; the height is the layout's own hint, so the dialog opens no taller
    // than its rows need.
    resize(520, sizeHint().height());

    // The controller gets the control set and a close callback that calls close(), which ends
    // exec() in open.
    controller_ =
        std::make_unique<ScrapController>(Controls<ScrapControl>(controls_), std::move(source),
                                          dialogs, clock, app_folder, [this] { close(); });
    connect(save, &QPushButton::clicked, this, [this] { controller_->Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { controller_->Command2_Click(); });
    // Enter in a box saves through the box's own handler, once; elsewhere it presses 스크랩하기.
    const auto enter = [this] { controller_->Text_KeyPress(13); };
    // Both boxes share one handler that passes 13, the carriage-return code, to the controller as
    // the key pressed.
    set_default_button(this, save, {{title, enter}, {address, enter}});
    controller_->Form_Load();
}

Form2::~Form2() = default;

void Form2::open(ArticleSource source, Dialogs& dialogs, const Clock& clock,
                 const std::filesystem::path& app_folder, QWidget* parent,
                 std::function<void(const ScrapRow&)> on_saved) {
    // The form is a local: every call to open gets its own dialog and controller, and both are
    // destroyed when open returns.
    Form2 form(std::move(source), dialogs, clock, app_folder, parent);
    // The constructor has already run Form_Load, so on_saved is set afterwards but before exec
    // lets the reader save.
    form.controller_->set_on_saved(std::move(on_saved));
    form.exec();
}

}  // namespace presslane
