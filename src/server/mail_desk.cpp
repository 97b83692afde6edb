/*
 * Answers one mail-form request by passing it through ordered checks, each with its own status and
 * message page. The checks are: no relay, a cross-site referer or origin, bad fields, too many
 * mails in flight, and used-up limits; the relay's own answer comes last. Only the last step sends
 * anything, and the in-flight slot taken before the limits are checked is given back on every path
 * after it.
 */
#include "server/mail_desk.h"

#include "server/html_page.h"
#include "server/mail_fields.h"
#include "server/mail_message.h"
#include "server/request_origin.h"

namespace presslane {
namespace {

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

MailDesk::MailDesk(MailRelay* relay, LimitStore& limits, Settings settings)
    : relay_(relay), limits_(limits), settings_(std::move(settings)) {}

MailDesk::Answer MailDesk::handle(const Request& request) {
    const std::string failed = "메일을 보내지 못했습니다";
    if (!relay_)
        return {503, message_page(failed, "이 서버에는 메일 발송이 설정되어 있지 않습니다")};
    if (names_other_site(request.referer, request.host) ||
        names_other_site(request.origin, request.host))
        return {403, message_page(failed, "다른 사이트에서 보낸 요청은 받지 않습니다")};
    const MailCheck check = check_mail_fields(request.params);
    if (!check.ok) return {400, message_page(failed, check.error)};

    std::uint64_t number;
    {
        std::lock_guard lock(mutex_);
        if (sending_ >= settings_.max_sending)
            return {503, message_page(failed,
                                      "메일 발송이 밀려 있습니다. 잠시 후 다시 시도해 "
                                      "주십시요")};
        // sent_ only grows under the lock, so each mail in this process gets its own number for
        // the Message-ID.
        number = ++sent_;
        ++sending_;
    }
    // The slot among the mails in flight is held from here until the relay has answered.
    const auto release = [this] {
        std::lock_guard lock(mutex_);
        --sending_;
    };
    // Recipients are counted in lower case, so the same address typed in another case shares one
    // daily count; the three quotas are admitted together or not at all.
    switch (limits_.admit(
        {{"client:" + request.client, settings_.per_client, settings_.client_window_seconds},
         {"recipient:" + lower(check.fields.recipient), settings_.per_recipient_a_day, 86400},
         {"all", settings_.per_hour, 3600}},
        request.now)) {
        case LimitStore::Outcome::admitted:
            break;
        case LimitStore::Outcome::refused:
            release();
            return {429, message_page(failed,
                                      "메일을 너무 자주 보냈습니다. 잠시 후 다시 시도해 주십시요")};
        case LimitStore::Outcome::unavailable:
            release();
            return {503, message_page(failed,
                                      "메일 발송 한도를 확인하지 못했습니다. 잠시 후 다시 "
                                      "시도해 주십시요")};
    }
    // The Message-ID is the milliseconds of request.now, a dot, the number, "@" and message_host:
    // now 12.3456 with number 7 gives "12345.7@" followed by the host.
    const MailEnvelope envelope{settings_.from, request.date,
                                std::to_string(static_cast<std::uint64_t>(request.now * 1000)) +
                                    "." + std::to_string(number) + "@" + settings_.message_host};
    const bool sent = relay_->send(settings_.from, check.fields.recipient,
                                   build_mail_message(check.fields, envelope));
    release();
    if (!sent) return {502, message_page(failed, "메일 서버가 메일을 받지 않았습니다")};
    return {200,
            message_page("메일을 보냈습니다", check.fields.recipient + " 님께 기사를 보냈습니다")};
}

}  // namespace presslane
