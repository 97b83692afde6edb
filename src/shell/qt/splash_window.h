#pragma once

#include <QDialog>
#include <QTimer>

#include "common/control.h"
#include "shell/splash_controller.h"

class QProgressBar;

namespace presslane {

class Clock;
class EventPump;

// The splash window. Its behaviour is the SplashController's; this class builds the
// controls and forwards activation and its closing timer to it.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    SplashWindow(EventPump& pump, const Clock& clock, SplashController::Hooks hooks);

    SplashController& controller() { return splash_; }

signals:
    // The splash became the active window; its activation routine runs next, from the event loop.
    void activated();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Hides the splash and ends its closing timer; the window itself is destroyed once no
    // activation routine of it is still unwinding.
    void close_and_destroy();
    void activate();

    // The splash's bar as the routine sees it: the routine counts its thousands of steps here, and
    // the bar on screen (and on the accessibility bus, where each value is an announcement) moves
    // at each tenth only.
    class TenthsProgress : public ProgressBar {
    public:
        explicit TenthsProgress(QProgressBar* bar) : bar_(bar) {}
        int max() const override { return max_; }
        int value() const override { return value_; }
        bool set_max(int max) override;
        bool set_value(int value) override;

    private:
        void show_tenths();
        QProgressBar* bar_;
        int max_ = 100;
        int value_ = 0;
    };

    QProgressBar* progress_;
    TenthsProgress progress_port_;
    QTimer close_timer_;
    SplashController splash_;
    int activations_running_ = 0;
    bool closed_ = false;
};

}  // namespace presslane
