/*
 * Builds the splash, a fixed-size, always-on-top dialog with a drawn logo, texts and a bar of ten
 * steps, and hands its behaviour to a SplashController, which sees the bar through TenthsProgress.
 * A five-second single-shot timer calls time_up; each activation queues activate(), which counts
 * nested runs so that the window, once the close hook has hidden it, is deleted only after the
 * last run returns.
 */
#include "shell/qt/splash_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>

#include "common/qt/widget_control.h"
#include "shell/texts.h"

namespace presslane {
namespace {

QPixmap draw_logo(int w, int h) {
    QPixmap logo(w, h);
    logo.fill(QColor(61, 74, 108));
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 3));
    // A folded newspaper: a page with lines of text and a headline bar.
    const QRect page(w / 2 - 34, h / 2 - 26, 68, 52);
    p.setBrush(QColor(245, 245, 240));
    p.drawRoundedRect(page, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(page.left() + 8, page.top() + 8, page.width() - 16, 8);
    p.setBrush(QColor(120, 120, 120));
    for (int i = 0; i < 4; ++i) p.drawRect(page.left() + 8, page.top() + 22 + i * 6, 52, 2);
    return logo;
}

}  // namespace

bool SplashWindow::TenthsProgress::set_max(int max) {
    // A maximum of zero or less, or one below the current value, is refused, so show_tenths never
    // divides by zero and never shows more than ten.
    if (max <= 0 || value_ > max) return false;
    max_ = max;
    show_tenths();
    return true;
}

bool SplashWindow::TenthsProgress::set_value(int value) {
    if (value < 0 || value > max_) return false;
    value_ = value;
    show_tenths();
    return true;
}

void SplashWindow::TenthsProgress::show_tenths() {
    // Widened to long long so that value times ten cannot overflow; for example, 3500 of 7000
    // gives 35000 / 7000 = 5. The bar is touched only when the tenth changes, so it sees only the
    // values 0 to 10.
    const int tenths = static_cast<int>(static_cast<long long>(value_) * 10 / max_);
    if (bar_->value() != tenths) bar_->setValue(tenths);
}

SplashWindow::SplashWindow(EventPump& pump, const Clock& clock, SplashController::Hooks hooks)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      progress_(new QProgressBar(this)),
      progress_port_(progress_),
      splash_(progress_port_, pump, clock,
              {std::move(hooks.load_main), std::move(hooks.show_main),
               [this, close = std::move(hooks.close_splash)] {
                   if (close) close();
                   close_and_destroy();
               }}) {
    setObjectName("SplashWindow");
    setWindowTitle(" ");
    // The title stays blank on screen; a screen reader names the window.
    setAccessibleName("프레스레인 로딩중");
    setFixedSize(px(7425), px(4185));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);

    auto* logo = new QLabel(this);
    logo->setObjectName("LogoPicture");
    logo->setGeometry(px(240), px(240), px(1500), px(1200));
    logo->setPixmap(draw_logo(logo->width(), logo->height()));

    auto* name = new QLabel("프레스레인", this);
    name->setObjectName("ProductNameLabel");
    QFont big = name->font();
    big.setPointSize(20);
    big.setBold(true);
    name->setFont(big);
    name->setGeometry(px(1920), px(240), px(5200), px(600));

    auto* slogan = new QLabel("손가락 하나로 모든 신문을 ~", this);
    slogan->setObjectName("SloganLabel");
    slogan->setGeometry(px(1920), px(840), px(5200), px(300));
    auto* invitation = new QLabel(
        "프레스레인 많이 알려주시구요.. 신문과 방송을 이제 편리하게 손가락 하나로 검색하세요",
        this);
    invitation->setObjectName("InvitationLabel");
    invitation->setWordWrap(true);
    invitation->setGeometry(px(1920), px(1140), px(5280), px(480));

    auto* loading = new QLineEdit("프레스레인 로딩중입니다..", this);
    loading->setObjectName("LoadingBox");
    loading->setReadOnly(true);
    // What the splash says is read with the window; its texts are not stops of their own.
    loading->setFocusPolicy(Qt::NoFocus);
    loading->setGeometry(px(240), px(1680), px(6945), px(300));

    progress_->setObjectName("LoadingBar");
    progress_->setTextVisible(false);
    progress_->setRange(0, 10);
    progress_->setValue(0);
    progress_->setAccessibleName("로딩 진행");
    progress_->setGeometry(px(240), px(2040), px(6945), px(240));

    auto* thanks =
        new QPlainTextEdit(QString::fromUtf8(texts::kThanks).replace("\r\n", "\n"), this);
    thanks->setObjectName("ThanksBox");
    thanks->setReadOnly(true);
    thanks->setFocusPolicy(Qt::NoFocus);
    thanks->setGeometry(px(240), px(2400), px(6945), px(1080));

    auto* freeware = new QLabel(texts::kFreewareNotice, this);
    freeware->setGeometry(px(240), px(3570), px(6945), px(240));
    auto* design = new QLabel(texts::kDesignNotice, this);
    design->setGeometry(px(240), px(3840), px(6945), px(240));

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }

    // The timer is stopped in close_and_destroy, so no tick reaches the controller after closing.
    close_timer_.setInterval(5000);
    close_timer_.setSingleShot(true);
    connect(&close_timer_, &QTimer::timeout, this, [this] { splash_.time_up(); });
    close_timer_.start();
}

void SplashWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The closed() check keeps an activation that comes after the timer has closed the splash from
    // starting the routine again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !splash_.closed()) {
        // The routine runs from the event loop, not inside this handler, so the activation event
        // finishes before the routine's nested waits begin.
        QTimer::singleShot(0, this, [this] { activate(); });
        emit activated();
    }
}

void SplashWindow::activate() {
    // The routine's waits run the event loop. If the timer closes the splash during such a wait,
    // close_and_destroy sees a run in progress and leaves deletion to this method, so the object
    // is not freed while activate is still on the stack.
    ++activations_running_;
    splash_.activate();
    --activations_running_;
    // Only the outermost run, with the count back at zero, deletes the closed window.
    if (closed_ && activations_running_ == 0) deleteLater();
}

void SplashWindow::close_and_destroy() {
    close_timer_.stop();
    hide();
    closed_ = true;
    // deleteLater defers the deletion to the event loop, so the timer lambda and time_up still
    // return into a live object.
    if (activations_running_ == 0) deleteLater();
}

}  // namespace presslane
