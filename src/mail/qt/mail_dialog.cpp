/*
 * Builds the modal mail window's widgets, registers each under its MailControl name, and hands
 * them, with the window's browser, load watch and progress bar, to a MailController that does the
 * work. The controller is made after all of them because its ports hold references to them. The
 * send button calls the controller's send, and the dialog's closing passes through done, which
 * saves the boxes through unload before the dialog closes.
 */
#include "mail/qt/mail_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "browse/qt/web_browser.h"
#include "common/qt/dialog_enter.h"
#include "mail/qt/web_load_watch.h"

namespace presslane {

MailDialog::MailDialog(ArticleSource source, std::string mail_form, Dialogs& dialogs,
                       EventPump& pump, const Clock& clock, const std::filesystem::path& app_folder,
                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("MailDialog");
    setWindowTitle("프레스레인 기사 -> 메일 발송");
    setModal(true);

    auto* frame =
        controls_.add(MailControl::MailPane, new QGroupBox(MailController::kFrameCaption));
    auto* grid = new QGridLayout(frame);
    const char* captions[] = {"받으실 분 이메일 :", "보내는 사람 이름 :", "보내는 사람 이메일 :"};
    const MailControl labels[] = {MailControl::RecipientLabel, MailControl::SenderNameLabel,
                                  MailControl::SenderEmailLabel};
    const MailControl boxes[] = {MailControl::RecipientBox, MailControl::SenderNameBox,
                                 MailControl::SenderEmailBox};
    // Each box is named by its label for a screen reader, which would name them all by the
    // frame's caption otherwise.
    for (int i = 0; i < 3; ++i) {
        auto* label = controls_.add(labels[i], new QLabel(captions[i]));
        auto* box = controls_.add(boxes[i], new QLineEdit);
        label->setBuddy(box);
        // chopped(2) drops the trailing " :", so the name reads "받으실 분 이메일".
        box->setAccessibleName(QString(captions[i]).chopped(2));
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
    }
    auto* content_label = controls_.add(MailControl::ContentLabel, new QLabel("내용 :"));
    grid->addWidget(content_label, 3, 0, Qt::AlignTop);
    auto* content = controls_.add(MailControl::ContentBox, new QPlainTextEdit);
    content_label->setBuddy(content);
    content->setAccessibleName("내용");
    content->setFixedHeight(90);
    // Tab moves on to the send button rather than into the text.
    content->setTabChangesFocus(true);
    grid->addWidget(content, 3, 1);
    auto* bar = controls_.add(MailControl::SendingBar, new QProgressBar);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    grid->addWidget(bar, 4, 0, 1, 2);
    auto* send = controls_.add(MailControl::SendButton,
                               new QPushButton("현재 페이지의 기사를 메일로 발송합니다"));
    grid->addWidget(send, 5, 0, 1, 2);

    browser_ = new WebBrowser;
    browser_->setObjectName(object_name(MailControl::MailBrowser));
    controls_.add(MailControl::MailBrowser, browser_->control());
    browser_->setMinimumHeight(120);
    browser_->setAccessibleName("메일 발송 페이지");
    // Follows the loads of this browser's page, the one send navigates.
    watch_ = new WebLoadWatch(browser_->page(), this);
    progress_ = std::make_unique<ProgressBarControl>(bar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(browser_);
    resize(480, 520);

    // The controller's close callback closes the dialog after a successful send.
    controller_ = std::make_unique<MailController>(
        Controls<MailControl>(controls_),
        MailController::Ports{*browser_, *watch_, *progress_, dialogs, pump, clock},
        std::move(source), std::move(mail_form), app_folder, [this] { close(); });
    connect(send, &QPushButton::clicked, this, [this] { controller_->send(); });
    // Enter in the form's page stays the page's.
    set_default_button(this, send, {{browser_, {}}});
    // The boxes are filled only once the controller exists.
    controller_->load();
}

MailDialog::~MailDialog() = default;

void MailDialog::done(int result) {
    // unload runs before the dialog closes, so the typed boxes are saved whether it closes after a
    // send, by the window's close button or by Escape.
    controller_->unload();
    QDialog::done(result);
}

void MailDialog::open(ArticleSource source, std::string mail_form, Dialogs& dialogs,
                      EventPump& pump, const Clock& clock, const std::filesystem::path& app_folder,
                      QWidget* parent) {
    // The dialog lives on the stack for the length of exec, which blocks until it closes.
    MailDialog dialog(std::move(source), std::move(mail_form), dialogs, pump, clock, app_folder,
                      parent);
    dialog.exec();
}

}  // namespace presslane
