/*
 * Fills the main window's media pane with the mpv player, its control strip, an editable channel
 * box and three label buttons. It registers each of them in the shared control set under its
 * MainControl id, so controllers reach them by id. It passes the pane's unused keys to the strip
 * and shows the pane's context menu. It also acts as the drag port: begin_drag marks the drag, and
 * end_drag finds the widget under the pointer and emits the drop point in twips, relative to the
 * pane or to the main browser.
 */
#include "media/qt/media_pane_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "common/qt/click_label.h"
#include "media/qt/media_controls_widget.h"
#include "media/qt/mpv_player.h"

namespace presslane {

MediaPaneWidget::MediaPaneWidget(QFrame* pane, WidgetControlSet& controls, QWidget& main_browser)
    : QObject(pane), pane_(pane), menu_(new QMenu(pane)), main_browser_(&main_browser) {
    menu_->setObjectName("MediaPaneMenu");
    build(controls);
    pane_->installEventFilter(this);
    pane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { show_pane_menu(at); });
}

// While the player is still a child of the pane, the pane deletes it, so it is deleted here only
// when it has become a window.
MediaPaneWidget::~MediaPaneWidget() {
    // In full screen the player is a window of its own and no longer a child of the pane.
    if (player_ && player_->isWindow()) delete player_;
}

void MediaPaneWidget::build(WidgetControlSet& controls) {
    // The pane is a little larger than its contents so that a drop can land on the pane itself.
    pane_->resize(px(2535), px(3240));
    player_ = new MpvPlayer(pane_);
    controls.add(MainControl::ChannelPlayer, player_);
    player_->setToolTip("더블클릭 -> 전체화면");
    // A click gives the pane the keyboard; the right button keeps its clip information.
    player_->setFocusPolicy(Qt::ClickFocus);
    player_->setContextMenuPolicy(Qt::PreventContextMenu);
    place(player_, 90, 90, 2355, 1500);
    strip_ = new MediaControlsWidget(*player_, pane_);
    place(strip_, 90, 1620, 2355, 675);

    channels_ = new QComboBox(pane_);
    channels_->setEditable(true);
    // Typed text is never added to the list; the list changes only through ComboItems.
    channels_->setInsertPolicy(QComboBox::NoInsert);
    channels_->setEditText("my radio");
    channels_->setAccessibleName("나만의 미디어 채널");
    channels_->lineEdit()->setAccessibleName("나만의 미디어 채널");
    controls.add(MainControl::ChannelChoice, channels_);
    place(channels_, 90, 2340, 2355, 345);
    items_ = std::make_unique<ComboItems>(channels_);

    struct Button {
        MainControl id;
        const char* text;
        const char* tooltip;
        int left, width;
    };
    const Button buttons[] = {
        {MainControl::MediaSettingsButton, "설정", "나만의 미디어 설정하기", 90, 780},
        {MainControl::RadioGuideButton, "편성표", "방송 편성표 보기", 900, 780},
        {MainControl::HideMediaButton, "숨기기", "미디어 창 숨기기", 1710, 735}};
    // Each button is a coloured ClickLabel rather than a push button, registered under its id so a
    // controller can attach its click.
    for (int i = 0; i < 3; ++i) {
        const Button& b = buttons[i];
        auto* label = new ClickLabel(b.text, pane_);
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(b.tooltip);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, QColor(61, 74, 108));
        pal.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(pal);
        controls.add(b.id, label);
        place(label, b.left, 2760, b.width, 390);
    }
}

bool MediaPaneWidget::eventFilter(QObject* watched, QEvent* event) {
    // Keys arrive here when the focused widget of the pane has no use for them.
    if (watched == pane_ && event->type() == QEvent::KeyPress) {
        // The strip's answer decides whether the key is consumed; keys it does not use return
        // false and go on as usual.
        return strip_->key_press(static_cast<QKeyEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

void MediaPaneWidget::show_pane_menu(const QPoint& at) { menu_->exec(pane_->mapToGlobal(at)); }

void MediaPaneWidget::begin_drag() {
    dragging_ = true;
    player_->setCursor(Qt::DragMoveCursor);
}

void MediaPaneWidget::end_drag() {
    // A mouse-up with no drag in progress does nothing, so no drop is emitted without an earlier
    // begin_drag.
    if (!dragging_) return;
    dragging_ = false;
    player_->unsetCursor();
    const QPoint at = QCursor::pos();
    QWidget* target = QApplication::widgetAt(at);
    // A release outside every application widget emits nothing, and the pane stays where it was.
    if (!target) return;
    auto twips = [](const QPoint& p) {
        return std::pair<float, float>(static_cast<float>(WidgetControl::to_twips(p.x())),
                                       static_cast<float>(WidgetControl::to_twips(p.y())));
    };
    // Only the pane itself counts. A release over the player or another child of the pane matches
    // neither branch, so nothing is emitted.
    if (target == pane_) {
        const auto [x, y] = twips(pane_->mapFromGlobal(at));
        emit droppedOnPane(x, y);
    } else if (target == main_browser_ || main_browser_->isAncestorOf(target)) {
        const auto [x, y] = twips(main_browser_->mapFromGlobal(at));
        emit droppedOnBrowser(x, y);
    }
}

}  // namespace presslane
