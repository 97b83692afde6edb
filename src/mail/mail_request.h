#pragma once

#include <string>

namespace presslane {

struct MailRequest {
    std::string recipient;     // RecipientBox
    std::string sender_name;   // SenderNameBox
    std::string sender_email;  // SenderEmailBox
    std::string article;       // the article's address
};

// The mail form's address with the four parameters in their order: email, sender_name,
// sender_email, url.
std::string mail_request_address(const std::string& mail_form, const MailRequest& request);

}  // namespace presslane
