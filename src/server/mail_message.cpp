#include "server/mail_message.h"

#include <string_view>

namespace presslane {
namespace {

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned value = 0;
        for (std::size_t k = 0; k < 3; ++k)
            value = (value << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(value >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// Base64 in lines of 76 characters, each ended by CR LF.
std::string base64_lines(std::string_view bytes) {
    const std::string encoded = base64(bytes);
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); i += 76) out += encoded.substr(i, 76) + "\r\n";
    return out;
}

bool continues_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string mail_subject(const MailFields& fields) {
    if (fields.sender_name.empty())
        return "[프레스레인 기사 메일] 이름을 밝히지 않은 분이 보낸 기사";
    return "[프레스레인 기사 메일] \"" + fields.sender_name + "\"(이)라는 이름으로 보낸 기사";
}

}  // namespace

std::string encoded_words(const std::string& utf8) {
    // 42 bytes make 56 base64 characters: a word of 68 columns with its markers, which leaves room
    // for "Subject: " on the first line.
    constexpr std::size_t kWordBytes = 42;
    std::string out;
    for (std::size_t start = 0; start < utf8.size();) {
        std::size_t end = std::min(utf8.size(), start + kWordBytes);
        while (end < utf8.size() && end > start + 1 && continues_character(utf8[end])) --end;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(std::string_view(utf8).substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

std::string build_mail_message(const MailFields& fields, const MailEnvelope& envelope) {
    // Anyone may fill in the form: the text says who sent it as they named themselves, and that
    // neither the name nor the address was checked, so it never reads as the operator's message.
    std::string body = "이 메일은 프레스레인의 기사 메일 기능을 통해 ";
    body += fields.sender_name.empty() ? "이름을 밝히지 않은 분이"
                                       : "\"" + fields.sender_name + "\"(이)라는 이름을 적은 분이";
    body +=
        " 보냈습니다.\r\n프레스레인 운영자가 쓴 메일이 아니며, 보낸 분의 이름과 이메일은 "
        "확인되지 않았습니다.\r\n\r\n기사 주소: " +
        fields.article + "\r\n";
    if (!fields.sender_email.empty())
        body += "보낸 분이 적은 이메일: " + fields.sender_email + "\r\n";
    body += "\r\n-- \r\n모르는 분이 보낸 메일이면 기사 주소를 열지 말고 지우십시요.\r\n";

    std::string message = "Date: " + envelope.date + "\r\n";
    // Folded before the address, which keeps the line within 78 columns.
    message +=
        "From: " + encoded_words("프레스레인 기사 메일") + "\r\n <" + envelope.from + ">\r\n";
    message += "To: <" + fields.recipient + ">\r\n";
    if (!fields.sender_email.empty()) message += "Reply-To: <" + fields.sender_email + ">\r\n";
    message += "Subject: " + encoded_words(mail_subject(fields)) + "\r\n";
    message += "Message-ID: <" + envelope.message_id + ">\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: base64\r\n\r\n";
    return message + base64_lines(body);
}

}  // namespace presslane
