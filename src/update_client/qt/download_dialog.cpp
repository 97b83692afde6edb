/*
 * Builds the fixed-size update window, registers each widget in controls_ under its
 * DownloadControl name, and forwards button, show, close and Escape events to the DownloadEvents
 * controller given to connect_to. Until connect_to is called, every event is dropped, because each
 * handler checks events_ first. The FileDown control comes from create_file_down and may be null;
 * it reports download progress, completion and errors to the same controller.
 */
#include "update_client/qt/download_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "common/qt/dialog_enter.h"
#include "filedown/file_down_control.h"
#include "filedown/qt/grabkit_loader.h"
#include "update_client/download_events.h"

namespace presslane {
DownloadDialog::DownloadDialog(const QString& title, const QString& cancel_caption)
    : QDialog(nullptr) {
    setWindowTitle(title);
    setFixedSize(640, 330);

    log_ = controls_.add(DownloadControl::LogBox, new QPlainTextEdit(this));
    log_->setReadOnly(true);
    log_->setAccessibleName("업데이트 기록");
    log_->setGeometry(10, 10, 620, 170);
    // show_info rewrites the whole text: the newest line is brought back into view each time.
    connect(log_, &QPlainTextEdit::textChanged, this, [this] {
        log_->moveCursor(QTextCursor::End);
        log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
    });

    auto* bar = controls_.add(DownloadControl::DownloadBar, new QProgressBar(this));
    bar->setGeometry(10, 190, 620, 20);
    bar->setRange(0, 100);
    bar->setAccessibleName("다운로드 진행률");
    bar->setValue(0);
    progress_port_ = std::make_unique<PacedProgressBar>(bar);

    controls_.add(DownloadControl::SizeLabel, new QLabel("파일크기 : ", this))
        ->setGeometry(10, 218, 70, 20);
    // This label is named by hand with the SizeValueLabel name, because the registry is given the
    // PacedLabel port that wraps it rather than the widget.
    auto* size = new QLabel("None", this);
    const std::string_view size_name =
        Controls<DownloadControl>::name(DownloadControl::SizeValueLabel);
    size->setObjectName(QString::fromUtf8(size_name.data(), qsizetype(size_name.size())));
    size->setGeometry(80, 218, 300, 20);
    size_port_ = std::make_unique<PacedLabel>(size);
    controls_.add(DownloadControl::SizeValueLabel, *size_port_);

    auto* start = controls_.add(DownloadControl::ManualUpdateButton,
                                new QPushButton("수동으로 업데이트", this));
    start->setGeometry(10, 246, 140, 28);
    connect(start, &QPushButton::clicked, this, [this] {
        if (events_) events_->start_update();
    });
    auto* cancel =
        controls_.add(DownloadControl::CancelButton, new QPushButton(cancel_caption, this));
    cancel->setGeometry(10, 282, 620, 38);
    cancel->setStyleSheet("text-align: left; padding-left: 6px;");
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (events_) events_->cancel();
    });
    // As in any progress window, Enter cancels, as Esc and the close box do.
    set_default_button(this, cancel);

    // A null result leaves the window without a download control; connect_to and file_down both
    // allow for that.
    down_ = create_file_down(this);
    if (auto* face = findChild<QWidget*>("FileDown")) face->move(598, 244);
}

void DownloadDialog::connect_to(DownloadEvents& events) {
    events_ = &events;
    // events_ is set before this check, so the buttons and the window events still reach the
    // controller when there is no download control.
    if (!down_) return;
    FileDownControl::Events down_events;
    down_events.OnDownload = [&events](std::int32_t received, std::int32_t size) {
        events.download_progress(received, size);
    };
    down_events.OnComplete = [&events](std::int32_t size) { events.download_complete(size); };
    // Only the error code is forwarded; the control's message text is dropped here.
    down_events.OnError = [&events](std::int16_t code, std::string) {
        events.download_error(code);
    };
    down_->set_events(down_events);
}

void DownloadDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // activated_ limits window_shown to the first show, even if the window is hidden and shown
    // again.
    if (activated_) return;
    activated_ = true;
    // Run from the event loop, not inside the show: the routine waits and lets events run.
    QTimer::singleShot(0, this, [this] {
        if (events_) events_->window_shown();
    });
}

// This does not call QDialog::closeEvent, which would call reject and run unload a second time, so
// the close box and Escape each unload exactly once.
void DownloadDialog::closeEvent(QCloseEvent* event) {
    event->accept();
    if (events_) events_->unload();
}

void DownloadDialog::reject() {
    // Escape closes the window the same way as its close box.
    if (events_) events_->unload();
    QDialog::reject();
}

}  // namespace presslane
