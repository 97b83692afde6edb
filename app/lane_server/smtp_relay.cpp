/*
 * Sends one mail through the relay with a fresh libcurl easy handle per call. The message string
 * is fed to libcurl by read_upload through an Upload cursor. The sender and the single recipient
 * are wrapped in angle brackets, and the result code of the transfer becomes the boolean. The
 * handle and the recipient list are freed by unique_ptr deleters on every return path, including
 * the early false returns.
 */
#include "smtp_relay.h"

#include <algorithm>
#include <memory>

#include <curl/curl.h>

namespace presslane {
namespace {

// Cursor for the read callback: it keeps only a reference, so the message must live until
// curl_easy_perform returns, as send's parameter does.
struct Upload {
    const std::string& bytes;
    std::size_t sent = 0;
};

std::size_t read_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    // Copies at most what libcurl's buffer holds. Once sent reaches the size, n is 0, which
    // libcurl takes as the end of the upload: a 100-byte message and a 64-byte buffer give 64,
    // then 36, then 0.
    const std::size_t n = std::min(size * count, upload->bytes.size() - upload->sent);
    std::copy_n(upload->bytes.data() + upload->sent, n, buffer);
    upload->sent += n;
    return n;
}

}  // namespace

SmtpRelay::SmtpRelay(std::string url, std::string user, std::string password)
    : url_(std::move(url)), user_(std::move(user)), password_(std::move(password)) {}

bool SmtpRelay::send(const std::string& from, const std::string& to, const std::string& message) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!curl) return false;
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + to + ">").c_str());
    // unique_ptr calls no deleter on a null pointer, so wrapping before the null check is
    // harmless.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owned(recipients,
                                                                            curl_slist_free_all);
    if (!recipients) return false;
    Upload upload{message};
    const std::string mail_from = "<" + from + ">";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mail_from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, read_upload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 10L);
    // Keeps libcurl from using signals for its time-outs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // With a user name, CURLUSESSL_ALL fails the transfer unless encryption is in place, so the
    // password is never sent in clear.
    if (!user_.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    } else {
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    }
    // Any libcurl failure, such as connecting, a time-out or a refused recipient, gives just
    // false.
    return curl_easy_perform(c) == CURLE_OK;
}

}  // namespace presslane
