/*
 * Runs the article mail window: load fills the boxes from the mail info file, send builds the mail
 * form's request and loads it in the window's browser, waiting while events run, and unload saves
 * the boxes once. sending_ and unloaded_ are shared between these: a close during send's waits
 * calls unload, which stops the loops and makes send return without touching the window.
 */
#include "mail/mail_controller.h"

#include "browse/browser.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/wait.h"
#include "mail/load_watch.h"
#include "mail/mail_request.h"

namespace presslane {
namespace {

constexpr float kPollSeconds = 0.05f;

}  // namespace

MailController::MailController(Controls<MailControl> controls, Ports ports, ArticleSource source,
                               std::string mail_form, const std::filesystem::path& app_folder,
                               std::function<void()> close)
    : controls_(controls),
      ports_(ports),
      source_(std::move(source)),
      mail_form_(std::move(mail_form)),
      info_(app_folder),
      close_(std::move(close)) {}

void MailController::load() {
    ports_.browser.navigate("about: Get Ready..");
    const MailInfoRecord info = info_.read();
    controls_[MailControl::RecipientBox].set_caption(info.recipient);
    controls_[MailControl::SenderNameBox].set_caption(info.sender_name);
    controls_[MailControl::SenderEmailBox].set_caption(info.sender_email);
}

void MailController::send() {
    // The waits below let events run, a second click among them.
    if (sending_ || unloaded_) return;
    const std::string recipient = controls_[MailControl::RecipientBox].caption();
    if (recipient.find('@') == std::string::npos) {
        ports_.dialogs.message("받는분 이메일은 반드시 입력해 주셔야 합니다", "Error..");
        return;
    }
    // Set before any wait, so a second click during the waits is turned away.
    sending_ = true;
    // Taken as the send starts, so the success message reports that moment.
    const std::string date = ports_.clock.date_text();
    const std::string address = mail_request_address(
        mail_form_, {recipient, controls_[MailControl::SenderNameBox].caption(),
                     controls_[MailControl::SenderEmailBox].caption(), source_.article_address()});
    // The watch is set on the address before navigating, so it is already watching when that load
    // starts.
    ports_.watch.watch(address);
    ports_.browser.navigate(address);

    ports_.progress.set_value(0);
    ports_.progress.set_max(100);
    // 101 passes of 0.005 seconds each keep the progress display moving for about half a second at
    // least, stopping early if the window closes.
    for (int pass = 0; pass <= 100 && !unloaded_; ++pass) {
        ports_.progress.set_value(ports_.progress.value() + 1);
        controls_[MailControl::MailPane].set_caption(kSendingCaption);
        wait_seconds(0.005f, ports_.pump, ports_.clock);
    }
    // Then polls every 0.05 seconds until the load ends, the window closes or 15 seconds pass; a
    // load still pending at the end counts as a failure below.
    for (float waited = 0; !unloaded_ && ports_.watch.state() == LoadWatch::State::Pending &&
                           waited < kAnswerWaitSeconds;
         waited += kPollSeconds) {
        wait_seconds(kPollSeconds, ports_.pump, ports_.clock);
    }
    sending_ = false;
    // Closed while sending: the boxes are saved and nobody is left to tell.
    if (unloaded_) return;

    controls_[MailControl::MailPane].set_caption(kFrameCaption);
    if (ports_.watch.state() != LoadWatch::State::Succeeded) {
        ports_.dialogs.message(
            "메일을 발송하지 못했습니다\r\n\r\n메일 서버가 발송을 확인해 주지 않았습니다. 잠시 "
            "후 다시 시도해 주십시요",
            "발송실패");
        return;
    }
    ports_.dialogs.message(
        "기사발송완료\r\n\r\n▒ 도착메일 : " + recipient + "\r\n▒ 도착시간 : " + date, "발송성공");
    if (close_) close_();
}

void MailController::unload() {
    if (unloaded_) return;
    // Set before saving, so a send still waiting sees the window closed.
    unloaded_ = true;
    info_.write({controls_[MailControl::RecipientBox].caption(),
                 controls_[MailControl::SenderNameBox].caption(),
                 controls_[MailControl::SenderEmailBox].caption()});
}

}  // namespace presslane
