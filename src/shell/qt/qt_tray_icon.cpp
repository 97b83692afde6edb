/*
 * Shows the program's icon in the desktop's notification area and turns its clicks into on_message
 * codes and clicks on a notice into on_notice_clicked. add shows the icon at once or, with no tray
 * yet, keeps the record in waiting_ and polls each second until a tray appears; remove ends the
 * poll and drops the waiting record and any shown icon.
 */
#include "shell/qt/qt_tray_icon.h"

#include "shell/tray_controller.h"

namespace presslane {

namespace {

// How often a desktop without a tray is looked at again.
constexpr int kTrayWatchMs = 1000;

}  // namespace

QtTrayIcon::QtTrayIcon(QIcon icon, QObject* parent) : QObject(parent), icon_(std::move(icon)) {
    tray_watch_.setInterval(kTrayWatchMs);
    connect(&tray_watch_, &QTimer::timeout, this, [this] {
        if (!waiting_ || !QSystemTrayIcon::isSystemTrayAvailable()) return;
        tray_watch_.stop();
        // The record is copied out before the reset, since the reset destroys the stored record
        // that show_icon would otherwise read.
        const TrayRecord record = *waiting_;
        waiting_.reset();
        show_icon(record);
    });
}

QtTrayIcon::~QtTrayIcon() { remove(); }

void QtTrayIcon::add(const TrayRecord& record) {
    // Repeated adds are ignored while an icon is shown or awaited.
    if (tray_ || waiting_) return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        waiting_ = record;
        tray_watch_.start();
        return;
    }
    show_icon(record);
}

void QtTrayIcon::show_icon(const TrayRecord& record) {
    tray_ = new QSystemTrayIcon(icon_, this);
    tray_->setToolTip(QString::fromStdString(record.tooltip));
    if (menu_) tray_->setContextMenu(menu_);
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (!on_message) return;
                // The second click of a double click is a left-button release as well, so two
                // quick clicks hide and restore the window as two slow ones do.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    on_message(TrayController::kLeftButtonUp);
                } else if (reason == QSystemTrayIcon::Context) {
                    on_message(TrayController::kRightButtonUp);
                }
            });
    connect(tray_, &QSystemTrayIcon::messageClicked, this, [this] {
        if (notice_shown_ && on_notice_clicked) on_notice_clicked();
    });
    tray_->show();
    show_balloon(record);
}

void QtTrayIcon::modify(const TrayRecord& record) {
    if (!tray_) return;
    tray_->setToolTip(QString::fromStdString(record.tooltip));
    show_balloon(record);
}

void QtTrayIcon::remove() {
    tray_watch_.stop();
    waiting_.reset();
    if (!tray_) return;
    tray_->hide();
    // tray_ is a QPointer, so this delete leaves it null, and later calls to modify, show_notice
    // and add then find no icon.
    delete tray_;
}

void QtTrayIcon::show_notice(const std::string& title, const std::string& text) {
    if (!tray_) return;
    notice_shown_ = true;
    tray_->showMessage(QString::fromStdString(title), QString::fromStdString(text),
                       QSystemTrayIcon::Information, kBalloonMilliseconds);
}

void QtTrayIcon::show_balloon(const TrayRecord& record) {
    // A balloon clears the flag so that a click on it is not taken for a click on a notice.
    notice_shown_ = false;
    tray_->showMessage(
        QString::fromStdString(record.balloon_title), QString::fromStdString(record.balloon_text),
        record.information_icon ? QSystemTrayIcon::Information : QSystemTrayIcon::NoIcon,
        kBalloonMilliseconds);
}

}  // namespace presslane
