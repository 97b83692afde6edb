/*
 * Builds the modal media settings window: a channels group, a help group and a hidden group with
 * two board browsers. Each control is registered by name in controls_, and the
 * MediaSettingsController, which reaches them through those names, handles the work. The
 * constructor lays out every widget first and creates the controller last, because the
 * controller's ports hold references to the combo items, both boards and the screen. Clicks, the
 * recorded list's choice and window activation are then forwarded to it. run() has the controller
 * load before the modal loop starts.
 */
#include "media/qt/media_settings_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QScreen>

#include "browse/qt/web_browser.h"
#include "common/endpoints.h"
#include "common/qt/dialog_enter.h"

namespace presslane {
namespace {

// The first of the controller's Addresses, passed unchanged ahead of the two board addresses and
// the broadcaster search address.
constexpr const char* kPlaceholder =
    "about:blank#%EB%B0%A9%EC%86%A1%20%EA%B2%8C%EC%8B%9C%ED%8C%90%EC%9D%84%20%EB%B6%88%EB%9F%AC%"
    "EC%98%A4%EB%8A%94%20%EC%A4%91%EC%9E%85%EB%8B%88%EB%8B%A4";

}  // namespace

MediaSettingsDialog::MediaSettingsDialog(Context context, QWidget* parent) : QDialog(parent) {
    setWindowTitle("프레스레인 미디어 설정");
    setModal(true);
    // The designed size; show_boards widens the window to take in the boards.
    resize(px(5880), px(7860));
    controls_.add(MediaSettingsControl::MediaSettingsDialog, this);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Keeps the current x and centres the window vertically: a 1080-high screen and an
        // 800-high window give y = 140. Without a primary screen the position is left alone.
        move(x(), (screen->geometry().height() - height()) / 2);
    }

    // Adds a label under its control name, 255 high by default, and returns it so a caller can set
    // a buddy on it.
    auto label = [this](MediaSettingsControl name, const char* text, QWidget* box, int l, int t,
                        int w, int h = 255) {
        return controls_.add(name, new QLabel(text, box), l, t, w, h);
    };
    // Same as the label helper, for buttons that are 360 high by default and carry a tooltip.
    auto button = [this](MediaSettingsControl name, const char* text, const char* tip, QWidget* box,
                         int l, int t, int w, int h = 360) {
        auto* b = controls_.add(name, new QPushButton(text, box), l, t, w, h);
        b->setToolTip(tip);
        return b;
    };

    auto* channels_pane =
        controls_.add(MediaSettingsControl::ChannelsPane,
                      new QGroupBox("나만의 방송국 환경 설정", this), 120, 90, 5640, 4320);
    auto* new_label = label(MediaSettingsControl::NewChannelLabel, "새로 추가할 마이 라디오:TV(&N)",
                            channels_pane, 150, 300, 5300);
    label(MediaSettingsControl::NameLabel, "이름", channels_pane, 150, 660, 600);
    auto* name_box = controls_.add(MediaSettingsControl::NameBox, new QLineEdit(channels_pane), 780,
                                   600, 2700, 345);
    new_label->setBuddy(name_box);
    name_box->setAccessibleName("이름");
    auto* add_button = button(MediaSettingsControl::AddButton, "미디어추가",
                              "새로운 라디오를 추가합니다", channels_pane, 3600, 600, 1860);
    label(MediaSettingsControl::NameExampleLabel, "이름 입력 예) SBS 파워FM", channels_pane, 780,
          975, 4680);
    label(MediaSettingsControl::AddressLabel, "주소", channels_pane, 150, 1320, 600);
    controls_
        .add(MediaSettingsControl::AddressBox, new QLineEdit(channels_pane), 780, 1260, 2700, 345)
        ->setAccessibleName("주소");
    auto* play_typed = button(MediaSettingsControl::PlayTypedButton, "미디어재생 ▶",
                              "입력한 라디오를 재생합니다", channels_pane, 3600, 1260, 1860);
    label(MediaSettingsControl::AddressExampleLabel,
          "주소 입력 예) mms://radio.example.co.kr/powerfm", channels_pane, 780, 1635, 4680);
    auto* channel_label = label(MediaSettingsControl::ChannelLabel, "현재 기록된 미디어(&R)",
                                channels_pane, 150, 2040, 5300);
    channels_ = controls_.add(MediaSettingsControl::ChannelChoice, new QComboBox(channels_pane),
                              150, 2340, 3300, 345);
    // Editable so the list can be typed into, but NoInsert keeps Enter from adding the typed text
    // as an item.
    channels_->setEditable(true);
    channels_->setInsertPolicy(QComboBox::NoInsert);
    channel_label->setBuddy(channels_);
    channels_->setAccessibleName("현재 기록된 미디어");
    channels_->lineEdit()->setAccessibleName("현재 기록된 미디어");
    // The controller fills and reads the list through this wrapper, not through the combo box
    // itself.
    items_ = std::make_unique<ComboItems>(channels_);
    auto* play_chosen =
        button(MediaSettingsControl::PlayChosenButton, "▶", "선택한 라디오방송국을 재생합니다",
               channels_pane, 3540, 2340, 480, 345);
    play_chosen->setAccessibleName("선택한 라디오방송국 재생");
    auto* remove = button(MediaSettingsControl::DeleteButton, "선택 미디어 삭제",
                          "선택한 라디오방송국을 삭제합니다", channels_pane, 4080, 2340, 1380, 345);
    // Registered under its name but never shown, so it can hold a value while staying out of the
    // layout.
    controls_
        .add(MediaSettingsControl::ChosenAddressBox, new QLineEdit(channels_pane), 150, 2760, 5310,
             345)
        ->hide();
    auto* notice =
        button(MediaSettingsControl::VerifiedChannelsButton, "▶ 검증된 방송채널 한번에 받기",
               "검증된 채널을 다운로드 합니다", channels_pane, 150, 3300, 5310, 450);

    auto* help_pane = controls_.add(MediaSettingsControl::HelpPane, new QGroupBox("도움말", this),
                                    120, 4500, 5640, 3240);
    label(MediaSettingsControl::HelpLabel, "직접 구하신 방송들을 입력하셔서 나만의 미디어",
          help_pane, 150, 330, 5300);
    label(MediaSettingsControl::HelpEndLabel, "채널 방송국을 만드시기 바랍니다. ^L^;", help_pane,
          150, 600, 5300);
    label(MediaSettingsControl::NotProvidedLabel, "방송채널은 프레스레인가 제공하지 않습니다",
          help_pane, 150, 960, 5300);
    label(MediaSettingsControl::SetUpFirstLabel, "라디오나 TV를 설정하신 후 사용하세요", help_pane,
          150, 1320, 5300);
    label(MediaSettingsControl::EasyToFindLabel,
          "해당 방송국 URL들은 인터넷에서 쉽게 구하실 수 있습니다", help_pane, 150, 1590, 5300);
    const char* everyone = " 클릭하시면 대한민국의 모든 방송사를 볼 수 있습니다 ";
    auto* find_tip = button(MediaSettingsControl::FindAddressesButton, "방송URL찾기", everyone,
                            help_pane, 150, 2100, 2100, 450);
    auto* search = button(MediaSettingsControl::BroadcastersButton, "대한민국 방송사 모두 보기",
                          everyone, help_pane, 2370, 2100, 3090, 450);

    // Starts at x 5880, the designed width, so it lies outside the window until the window is
    // widened. It stays hidden and disabled until run() and the controller bring it in.
    boards_pane_ =
        controls_.add(MediaSettingsControl::BoardsPane,
                      new QGroupBox("방송채널에 대한 게시판", this), 5880, 90, 5160, 7650);
    boards_pane_->setEnabled(false);
    boards_pane_->hide();
    upper_board_ = new WebBrowser(boards_pane_);
    upper_board_->setObjectName(object_name(MediaSettingsControl::UpperBoardBrowser));
    upper_board_->setGeometry(px(90), px(300), px(4980), px(3600));
    // Each browser is registered through its control() rather than as a widget, so the controller
    // sees it like any other control.
    controls_.add(MediaSettingsControl::UpperBoardBrowser, upper_board_->control());
    lower_board_ = new WebBrowser(boards_pane_);
    lower_board_->setObjectName(object_name(MediaSettingsControl::LowerBoardBrowser));
    lower_board_->setGeometry(px(90), px(3960), px(4980), px(3600));
    controls_.add(MediaSettingsControl::LowerBoardBrowser, lower_board_->control());
    // A screen reader names the boards, the focus's first stop, one above the other.
    upper_board_->setAccessibleName("방송채널에 대한 게시판 (위)");
    lower_board_->setAccessibleName("방송채널에 대한 게시판 (아래)");
    // Esc closes the window as its close box does, also from the board that has the focus when
    // the window opens (a page keeps the keys it is given).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // reject() ends exec(), so run() returns the rejected result.
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

    // Must follow all the widgets: Ports binds references to *items_, both boards and screen_.
    // controller_ is the last member, so it is destroyed before them.
    controller_ = std::make_unique<MediaSettingsController>(
        Controls<MediaSettingsControl>(controls_),
        MediaSettingsController::Ports{context.dialogs, context.pump, context.clock, *items_,
                                       *upper_board_, *lower_board_, context.main_browser,
                                       context.player, context.media_pane, context.status_label,
                                       screen_},
        context.app_folder,
        MediaSettingsController::Addresses{kPlaceholder, endpoints::radio_board("lane_desk02"),
                                           endpoints::radio_board("lane_desk01"),
                                           endpoints::broadcaster_search()});

    // The lambdas capture only the controller. Using this as the context object drops the
    // connections together with the dialog.
    MediaSettingsController* c = controller_.get();
    connect(add_button, &QPushButton::clicked, this, [c] { c->add(); });
    connect(play_typed, &QPushButton::clicked, this, [c] { c->play_typed(); });
    connect(play_chosen, &QPushButton::clicked, this, [c] { c->play_chosen(); });
    connect(remove, &QPushButton::clicked, this, [c] { c->delete_channel(); });
    connect(notice, &QPushButton::clicked, this, [c] { c->get_verified_channels(); });
    connect(find_tip, &QPushButton::clicked, this, [c] { c->find_addresses(); });
    connect(search, &QPushButton::clicked, this, [c] { c->show_broadcasters(); });
    // activated fires only on a user's choice, not when the controller changes the list itself.
    connect(channels_, &QComboBox::activated, this, [c] { c->select_channel(); });
    // Enter in the recorded list chooses its item (and plays it); the boards keep their pages'.
    set_default_button(this, add_button, {{channels_, {}}, {upper_board_, {}}, {lower_board_, {}}});
}

// Members go in reverse order, controller_ first; the child widgets are deleted afterwards by the
// QDialog base.
MediaSettingsDialog::~MediaSettingsDialog() = default;

int MediaSettingsDialog::run() {
    // Loads before the modal loop starts, so the list and boards are filled when the window first
    // shows.
    controller_->load();
    // Controls carry no enabled state, so the boards' frame is enabled here with show_boards.
    boards_pane_->setEnabled(true);
    return exec();
}

void MediaSettingsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange fires both on losing and on gaining focus. isActiveWindow() lets only a
    // gain through, including the first show and each return from another window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) controller_->activate();
}

}  // namespace presslane
