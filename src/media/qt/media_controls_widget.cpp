/*
 * Builds the player's control strip from child widgets placed by hand and keeps it in step with
 * MediaControls. Buttons, slider moves and keys all go to the controller. The controller's
 * on_change calls show_view, which re-reads the whole View and rewrites the title, button signs,
 * enabled states, tooltips, accessible names and slider position. show_view also runs after
 * construction and on every resize, because the title's elision depends on the label's width.
 */
#include "media/qt/media_controls_widget.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QSlider>

#include "media/qt/strip_button.h"

namespace presslane {
namespace {

// Pixels of the strip: the title row, then the row of buttons and the slider.
constexpr int kTitleHeight = 20;
// The button row starts 2 pixels below the 20-pixel title row.
constexpr int kRowTop = 22;
constexpr int kButton = 23;
constexpr int kGap = 2;

}  // namespace

MediaControlsWidget::MediaControlsWidget(MediaPlayer& player, QWidget* parent)
    : QWidget(parent), controls_(player) {
    setObjectName("MediaControls");
    title_ = new QLabel(this);
    title_->setObjectName("MediaTitle");
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, QColor(235, 238, 245));
    title_->setPalette(pal);
    title_->setTextFormat(Qt::PlainText);

    play_ = new StripButton(StripButton::Sign::Play, this);
    play_->setObjectName("MediaPlay");
    stop_ = new StripButton(StripButton::Sign::Stop, this);
    stop_->setObjectName("MediaStop");
    stop_->setAccessibleName("정지");
    mute_ = new StripButton(StripButton::Sign::Sound, this);
    mute_->setObjectName("MediaMute");
    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setObjectName("MediaVolume");
    volume_->setAccessibleName("음량");
    volume_->setRange(0, 100);
    volume_->setSingleStep(MediaControls::kVolumeStep);
    // A page step moves the volume twice as far as an arrow-key step.
    volume_->setPageStep(2 * MediaControls::kVolumeStep);
    volume_->setFocusPolicy(Qt::StrongFocus);
    volume_->setCursor(Qt::PointingHandCursor);
    volume_->setStyleSheet(
        "QSlider::groove:horizontal { height: 4px; background: rgb(61, 74, 108); }"
        "QSlider::sub-page:horizontal { background: rgb(150, 170, 220); }"
        "QSlider::handle:horizontal { width: 8px; margin: -6px 0; background: white; }"
        "QSlider:focus { border: 1px solid rgb(255, 200, 60); }");

    connect(play_, &QAbstractButton::clicked, this,
            [this] { controls_.run(MediaControls::Command::PlayPause); });
    connect(stop_, &QAbstractButton::clicked, this,
            [this] { controls_.run(MediaControls::Command::Stop); });
    connect(mute_, &QAbstractButton::clicked, this,
            [this] { controls_.run(MediaControls::Command::Mute); });
    connect(volume_, &QSlider::valueChanged, this, [this](int v) { controls_.set_volume(v); });
    // Set before the first show_view, so any later change in the controller redraws the strip.
    controls_.on_change = [this] { show_view(); };
    show_view();
}

void MediaControlsWidget::resizeEvent(QResizeEvent*) {
    const int w = width();
    title_->setGeometry(2, 0, w - 4, kTitleHeight);
    play_->setGeometry(0, kRowTop, kButton, kButton);
    stop_->setGeometry(kButton + kGap, kRowTop, kButton, kButton);
    mute_->setGeometry(2 * (kButton + kGap), kRowTop, kButton, kButton);
    // The slider starts after the three buttons, their gaps and 4 spare pixels: 3 * (23 + 2) + 4 =
    // 79. A 300-pixel strip leaves the slider 221 pixels wide.
    const int slider_left = 3 * (kButton + kGap) + 4;
    volume_->setGeometry(slider_left, kRowTop, w - slider_left, kButton);
    show_view();
}

void MediaControlsWidget::show_view() {
    const MediaControls::View v = controls_.view();
    const QString title = QString::fromStdString(v.title);
    // The title is cut with an ellipsis to the label's current width, which is why a resize calls
    // show_view again.
    title_->setText(title_->fontMetrics().elidedText(title, Qt::ElideRight, title_->width()));
    // The whole line, also when the row is too short for it.
    title_->setToolTip(title);
    title_->setAccessibleName(title);
    play_->set_sign(v.playing ? StripButton::Sign::Pause : StripButton::Sign::Play);
    // Play stays enabled while playing so that it can pause, even when the view says nothing can
    // be played.
    play_->setEnabled(v.playing || v.can_play);
    play_->setToolTip(QString::fromStdString(v.play_tooltip));
    play_->setAccessibleName(v.playing ? "일시정지" : "재생");
    stop_->setEnabled(v.can_stop);
    stop_->setToolTip(QString::fromStdString(v.stop_tooltip));
    mute_->set_sign(v.muted ? StripButton::Sign::Muted : StripButton::Sign::Sound);
    mute_->setToolTip(QString::fromStdString(v.mute_tooltip));
    mute_->setAccessibleName(v.muted ? "소리 켜기" : "소리 끄기");
    // The blocker keeps setValue from firing valueChanged, which would send the shown volume back
    // to the controller as if the user had moved the slider.
    const QSignalBlocker quiet(volume_);
    volume_->setValue(v.volume);
    volume_->setToolTip(QString::fromStdString(v.volume_tooltip));
}

bool MediaControlsWidget::key_press(QKeyEvent* event) {
    // Keys held with Ctrl, Alt or Meta are left unhandled, so the strip does not consume them.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    // Only the key code becomes a portable name, without modifiers, and the controller decides by
    // that name whether the key is one of its own.
    const QString name = QKeySequence(event->key()).toString(QKeySequence::PortableText);
    return controls_.key_press(name.toStdString());
}

}  // namespace presslane
