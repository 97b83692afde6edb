/*
 * Builds the modal settings window and hands its behaviour to a SettingsController. The
 * constructor places every widget through controls_.add under a SettingsControl name, using left,
 * top, width and height in the same units as the setFixedSize call. It also sets access keys and
 * screen-reader names, and wraps the combo box and both check boxes in adapters. The controller is
 * then built from those adapters and the context. Each button's clicked signal calls one
 * controller method, and load runs last, once everything is wired. done runs unload before the
 * window closes, whichever way it is closed.
 */
#include "settings/qt/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "common/endpoints.h"
#include "common/qt/click_label.h"
#include "common/qt/dialog_enter.h"
#include "settings/qt/help_picture.h"

namespace presslane {
namespace {

// A label's text as a screen reader says it: without its access key and the brackets around it.
QString spoken(const QString& text) {
    // Example: "Save(&S)" loses its bracketed key and reads "Save"; "&Open" reads "Open".
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return out.remove('&').trimmed();
}

}  // namespace
// context supplies the services handed to the controller, plus the app folder and program path.
SettingsDialog::SettingsDialog(Context context, QWidget* parent) : QDialog(parent) {
    setObjectName("SettingsDialog");
    setWindowTitle("프레스레인 환경설정");
    setModal(true);
    setFixedSize(px(7200), px(7260));

    // Every pane has the same left edge and width and is a direct child of the dialog.
    auto frame = [this](SettingsControl name, const char* caption, int top, int height) {
        return controls_.add(name, new QGroupBox(caption, this), 120, top, 6960, height);
    };
    auto label = [this](SettingsControl name, const char* text, QWidget* group, int l, int t,
                        int w) {
        // All labels share one fixed height; only position and width vary.
        return controls_.add(name, new QLabel(text, group), l, t, w, 255);
    };
    auto button = [this](SettingsControl name, const char* text, QWidget* group, int l, int t,
                         int w, int h) {
        return controls_.add(name, new QPushButton(text, group), l, t, w, h);
    };
    // A box without text of its own: the label beside it carries the text. The label's access key
    // clicks the box, as a box's own access key would; a mouse click on the label does nothing.
    auto check = [this, &label](SettingsControl box_name, SettingsControl label_name,
                                const char* text, QWidget* group) {
        // The box and label sit at the same place in every group, so each group can hold only one
        // such check.
        auto* box = controls_.add(box_name, new QCheckBox(group), 150, 330, 270, 255);
        label(label_name, text, group, 450, 330, 6300)->setBuddy(box);
        box->setAccessibleName(spoken(text));
        return box;
    };

    auto* start_page_pane = frame(SettingsControl::StartPagePane, " 시작페이지 설정 ", 90, 1560);
    auto* start_page_label =
        label(SettingsControl::StartPageLabel, "프레스레인 실행시 시작페이지 셋팅(&H)",
              start_page_pane, 150, 300, 6600);
    auto* start_page_box = controls_.add(SettingsControl::StartPageBox,
                                         new QLineEdit(start_page_pane), 150, 600, 6660, 345);
    start_page_label->setBuddy(start_page_box);
    // The text box takes its spoken name from its label, without the "(&H)" key.
    start_page_box->setAccessibleName(spoken(start_page_label->text()));
    // The five buttons share one row, each 1260 wide with 60 between (150+1260=1410, next at
    // 1470). The last is widened to 1380 so it ends at 6810, flush with the text box (150+6660).
    auto* home = button(SettingsControl::HomePageButton, "프레스레인홈", start_page_pane, 150, 1050,
                        1260, 390);
    auto* shop = button(SettingsControl::NewspaperShopButton, "신문가게", start_page_pane, 1470,
                        1050, 1260, 390);
    auto* stand =
        button(SettingsControl::NewsstandButton, "가판대", start_page_pane, 2790, 1050, 1260, 390);
    auto* blank =
        button(SettingsControl::BlankPageButton, "널", start_page_pane, 4110, 1050, 1260, 390);
    auto* current = button(SettingsControl::CurrentPageButton, "현재배경", start_page_pane, 5430,
                           1050, 1380, 390);

    auto* popup_pane = frame(SettingsControl::PopupPane, " 팝업광고 금지 설정 ", 1740, 720);
    auto* popup_check = check(SettingsControl::PopupCheck, SettingsControl::PopupLabel,
                              "서핑 중 팝업창(광고) 띄우지 않기(&P)", popup_pane);

    auto* auto_start_pane = frame(SettingsControl::AutoStartPane, " 자동실행 설정 ", 2550, 720);
    auto* auto_start_check = check(SettingsControl::AutoStartCheck, SettingsControl::AutoStartLabel,
                                   "Window 시작할 때 자동으로 실행(&S)", auto_start_pane);

    auto* size_pane = frame(SettingsControl::WindowSizePane, " 창크기 재설정 ", 3360, 780);
    label(SettingsControl::WindowSizeLabel, "프레스레인 기본 크기로 재 설정", size_pane, 150, 360,
          5000);
    // 5430+1380 = 6810, the same right edge as the start-page row.
    auto* reset = button(SettingsControl::ResetSizeButton, "적용", size_pane, 5430, 270, 1380, 390);
    reset->setToolTip("프레스레인의 초기크기로 설정합니다");

    auto* auto_play_pane =
        frame(SettingsControl::AutoPlayPane, " 방송채널(나만의미디어) 자동실행 설정 ", 4230, 2280);
    label(SettingsControl::AutoPlayLabel, "프로그램 시작할 때", auto_play_pane, 150, 330, 2200);
    auto* auto_play_label = label(SettingsControl::AutoPlayEndLabel, "미디어 자동 실행(&M)",
                                  auto_play_pane, 150, 630, 2200);
    // Editable, so that emptying the text turns auto-play off.
    auto* auto_play_choice = controls_.add(SettingsControl::AutoPlayChoice,
                                           new QComboBox(auto_play_pane), 2400, 420, 4410, 345);
    // With NoInsert, typed text stays in the edit field and is never added to the list.
    auto_play_choice->setEditable(true);
    auto_play_choice->setInsertPolicy(QComboBox::NoInsert);
    auto_play_label->setBuddy(auto_play_choice);
    auto_play_choice->setAccessibleName(spoken(auto_play_label->text()));
    // Typing goes to the line edit, so it gets the same spoken name as the combo box.
    auto_play_choice->lineEdit()->setAccessibleName(auto_play_choice->accessibleName());
    auto* how_to = button(SettingsControl::HelpButton, "▶ 나만의 미디어 설정 방법      ",
                          auto_play_pane, 150, 1080, 6660, 420);
    how_to->setToolTip("나만의 라디오 방송국 만들기");
    auto* verified = button(SettingsControl::VerifiedChannelsButton,
                            "▶ 검증된 방송채널 한번에 받기", auto_play_pane, 150, 1620, 6660, 420);
    verified->setToolTip("검증된 채널을 다운로드 합니다");

    // Bottom row: OK, Cancel and Apply, each 1200 wide with 90 between (3000+1200=4200, next at
    // 4290), the last ending at 6780.
    auto* ok = button(SettingsControl::OkButton, "확인", this, 3000, 6660, 1200, 420);
    auto* cancel = button(SettingsControl::CancelButton, "취소", this, 4290, 6660, 1200, 420);
    auto* apply = button(SettingsControl::ApplyButton, "적용", this, 5580, 6660, 1200, 420);
    // The window's two "적용" buttons, told apart for a screen reader.
    reset->setAccessibleName("기본 크기로 재 설정 적용");
    // Said as what it does: it sets a blank start page.
    blank->setAccessibleName("빈 페이지");
    // The desktop session, not one system's name, starts the program.
    auto_start_check->setAccessibleName("컴퓨터 시작할 때 자동으로 실행");
    // A label a screen reader reads beside its control is read without its access letter, which
    // it announces as the control's shortcut.
    for (QLabel* caption : findChildren<QLabel*>()) {
        // Runs after the name overrides above, so the auto-start label takes its box's reworded
        // name rather than its own caption.
        if (caption->buddy() != nullptr)
            caption->setAccessibleName(caption->buddy()->accessibleName());
    }

    // Made last so that, once shown, it lies over the sections it explains.
    auto* picture =
        controls_.add(SettingsControl::HelpPicture, new HelpPicture(this), 120, 90, 6960, 6420);
    // Hidden at start; the picture covers the panes only while it is shown.
    picture->hide();
    // As a child of the picture, it shows and hides with it. 6960 - 420 = 6540 puts its 300-wide
    // square 120 inside the picture's right edge.
    auto* close_help = controls_.add(SettingsControl::HelpCloseLabel, new ClickLabel("X", picture),
                                     6960 - 420, 90, 300, 300);
    close_help->setAlignment(Qt::AlignCenter);
    close_help->setToolTip("도움말 닫기");
    QFont bold = close_help->font();
    bold.setBold(true);
    close_help->setFont(bold);

    // The adapters are made before the controller, because its Ports are built from them.
    channel_items_ = std::make_unique<ComboItems>(auto_play_choice);
    popup_check_ = std::make_unique<CheckBoxControl>(popup_check);
    auto_start_check_ = std::make_unique<CheckBoxControl>(auto_start_check);
    controller_ = std::make_unique<SettingsController>(
        Controls<SettingsControl>(controls_),
        SettingsController::Ports{*channel_items_, *popup_check_, *auto_start_check_,
                                  context.dialogs, context.pump, context.screen, context.auto_start,
                                  context.main_browser, context.main_window},
        SettingsController::Addresses{endpoints::home_page(), endpoints::newspaper_shop(),
                                      endpoints::newsstand()},
        // Nobody reads the dialog's result: OK and Cancel both just close it.
        context.app_folder, context.program_path, [this] { accept(); });

    // The lambdas hold a raw pointer, but each connection uses this as its context, so Qt drops
    // them together with the dialog.
    SettingsController* c = controller_.get();
    connect(home, &QPushButton::clicked, this, [c] { c->use_home_page(); });
    connect(shop, &QPushButton::clicked, this, [c] { c->use_newspaper_shop(); });
    connect(stand, &QPushButton::clicked, this, [c] { c->use_newsstand(); });
    connect(blank, &QPushButton::clicked, this, [c] { c->use_blank_page(); });
    connect(current, &QPushButton::clicked, this, [c] { c->use_current_page(); });
    // QCheckBox::clicked fires on user clicks and on the label's access key, but not on
    // setChecked, so setting the box from code does not call back here.
    connect(auto_start_check, &QCheckBox::clicked, this, [c] { c->follow_auto_start_check(); });
    connect(reset, &QPushButton::clicked, this, [c] { c->reset_window_size(); });
    connect(how_to, &QPushButton::clicked, this, [c] { c->show_help(); });
    connect(verified, &QPushButton::clicked, this, [c] { c->download_verified_channels(); });
    connect(close_help, &ClickLabel::clicked, this, [c] { c->hide_help(); });
    connect(ok, &QPushButton::clicked, this, [c] { c->ok(); });
    connect(cancel, &QPushButton::clicked, this, [c] { c->cancel(); });
    connect(apply, &QPushButton::clicked, this, [c] { c->apply(); });

    // Enter is OK wherever a focused button does not take it; Esc closes as Cancel does.
    set_default_button(this, ok);
    // Called last, after every widget, adapter and connection exists.
    controller_->load();
}

SettingsDialog::~SettingsDialog() = default;

// accept, reject, Esc and the window's close button all end in done, so unload runs before every
// close.
void SettingsDialog::done(int result) {
    controller_->unload();
    QDialog::done(result);
}

// The dialog lives on the stack only for the modal loop: exec returns when it closes, and the
// object is destroyed on return.
void SettingsDialog::open(Context context, QWidget* parent) {
    SettingsDialog form(std::move(context), parent);
    form.exec();
}

}  // namespace presslane
