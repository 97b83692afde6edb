#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/limit_store.h"

namespace presslane {

// Hands a finished mail to the operator's SMTP relay.
class MailRelay {
public:
    virtual ~MailRelay() = default;
    // Sends `message` (headers and body, CR LF line ends) from `from` to `to`; true once the relay
    // has accepted it.
    virtual bool send(const std::string& from, const std::string& to,
                      const std::string& message) = 0;
};

// The mail form: checks a request, refuses one that another site's page made a browser send,
// holds back clients, recipients and the whole form past their limits, builds the article mail and
// gives it to the relay. Only a request whose fields pass is counted. Every answer other than 200
// means no mail went out. Safe to call from several threads.
class MailDesk {
public:
    struct Settings {
        std::string from;                      // the operator's sending address
        std::string message_host;              // the host part of the mails' Message-IDs
        std::size_t per_client = 5;            // mails per client ...
        double client_window_seconds = 600;    // ... within this many seconds
        std::size_t per_recipient_a_day = 10;  // mails to one address per day
        std::size_t per_hour = 200;            // mails in all per hour
        std::size_t max_sending = 4;           // mails handed to the relay at once
    };
    struct Request {
        std::multimap<std::string, std::string> params;
        std::string client;  // what the client counts as (see client_of)
        double now;          // seconds on a steady clock
        std::string date;    // RFC 5322 date text of now
        std::string host;    // the request's Host header
        std::string referer;
        std::string origin;
    };
    struct Answer {
        int status;
        std::string page;  // a small HTML page that tells the outcome
    };

    // relay: nullptr when the operator has configured none; then every request is answered 503.
    // limits: where the limits are counted; it must outlive the desk.
    MailDesk(MailRelay* relay, LimitStore& limits, Settings settings);

    Answer handle(const Request& request);

private:
    MailRelay* relay_;
    LimitStore& limits_;
    Settings settings_;
    std::mutex mutex_;
    std::uint64_t sent_ = 0;
    std::size_t sending_ = 0;
};

}  // namespace presslane
