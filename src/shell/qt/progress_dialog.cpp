/*
 * A borderless modal window whose progress bar and closing belong to a ProgressController: the
 * controller drives the bar through a ProgressBarControl port and closes the window through
 * accept(). Showing it arms a grace timer for an overdue activation, and each activation queues
 * activate() to the event loop; show_modal blocks in exec() until the controller accepts.
 */
#include "shell/qt/progress_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "common/qt/widget_control.h"

namespace presslane {
// The members are built in declaration order, so the bar exists before the port wraps it, and the
// port exists before the controller holds it.
ProgressDialog::ProgressDialog(EventPump& pump, const Clock& clock, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      progress_(new QProgressBar(this)),
      progress_port_(progress_),
      controller_(progress_port_, pump, clock, [this] { accept(); }) {
    setObjectName("ProgressDialog");
    setFixedSize(px(6180), px(810));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(61, 74, 108));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    progress_->setObjectName("ProgressBar");
    progress_->setTextVisible(false);
    progress_->setGeometry(px(120), px(120), px(5950), px(255));
    auto* label =
        new QLabel("신문사 정보를 실시간으로 수집하고 있습니다... 잠시만 기다려 주십시요.", this);
    label->setObjectName("NoticeLabel");
    label->setGeometry(px(120), px(480), px(5880), px(240));
    if (owner) {
        const QRect frame = owner->window()->frameGeometry();
        move(frame.center() - rect().center());
    }
}

void ProgressDialog::show_modal(EventPump& pump, const Clock& clock, QWidget* owner) {
    ProgressDialog dialog(pump, clock, owner);
    dialog.exec();
}

void ProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QTimer::singleShot(kActivationGraceMs, this, [this] { controller_.activation_overdue(); });
}

void ProgressDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        QTimer::singleShot(0, this, [this] { controller_.activate(); });
    }
}

}  // namespace presslane
