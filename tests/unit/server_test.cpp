/*
 * Tests for the server side: checks on the mail form's fields, construction of the MIME message,
 * the MailDesk request handler with its rate limits, origin checks and cap on concurrent sends,
 * the in-memory limit store, client address grouping, the visit counter file, and the generated
 * HTML and channel-list files. Small helpers decode base64 and UTF-8 encoded words so the tests
 * can read back what build_mail_message produced. request() and settings() fill in MailDesk inputs
 * with a fixed date and host, so each test varies only the client, time, headers or parameters.
 * FakeRelay records every recipient and message and returns whatever accept holds.
 */
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "browse/catalogue.h"
#include "common/channel_book.h"
#include "common/cp949.h"
#include "fakes/temp_dir.h"
#include "server/all_newspapers_page.h"
#include "server/html_page.h"
#include "server/mail_desk.h"
#include "server/mail_fields.h"
#include "server/mail_message.h"
#include "server/limit_store.h"
#include "server/request_origin.h"
#include "server/visit_counter.h"

namespace presslane {
namespace {

using Params = std::multimap<std::string, std::string>;

// Binary mode keeps CR LF pairs intact, which the byte-exact comparisons below rely on.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Accumulates 6 bits per alphabet character and emits a byte each time 8 or more are pending.
// Padding, line breaks and anything else outside the alphabet are skipped. For example, "QUI="
// gives Q=16 and U=20, which is 12 bits, so 0x41 'A' is emitted with 4 bits left over; I=8 then
// makes 10 bits and emits 0x42 'B'; the last 2 bits are dropped.
std::string unbase64(std::string_view text) {
    static const std::string kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        const auto at = kAlphabet.find(c);
        if (at == std::string::npos) continue;
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// The decoded text of a header value made of encoded words.
std::string decode_words(const std::string& value) {
    std::string out;
    // Scans every UTF-8 base64 marker, skips its 10 characters, decodes up to the next "?=" and
    // appends the result. Folding whitespace between words is therefore dropped, which is how
    // adjacent encoded words join. Every marker must have a closing "?=".
    for (std::size_t at = value.find("=?UTF-8?B?"); at != std::string::npos;
         at = value.find("=?UTF-8?B?", at)) {
        at += 10;
        const std::size_t end = value.find("?=", at);
        out += unbase64(value.substr(at, end - at));
        at = end;
    }
    return out;
}

// A request that passes every check; the tests below change one value at a time from this
// baseline.
Params good_params() {
    return {{"email", "friend@mail.kr"},
            {"sender_name", "홍길동"},
            {"sender_email", "hong@example.co.kr"},
            {"url", "https://news.example.kr/article?id=1&page=2"}};
}

// The sender fields are optional: removing the name and emptying the address still passes.
TEST(MailFields, AcceptsTheMailWindowsRequest) {
    const MailCheck check = check_mail_fields(good_params());
    ASSERT_TRUE(check.ok) << check.error;
    EXPECT_EQ(check.fields.recipient, "friend@mail.kr");
    EXPECT_EQ(check.fields.sender_name, "홍길동");
    EXPECT_EQ(check.fields.article, "https://news.example.kr/article?id=1&page=2");

    Params no_sender = good_params();
    no_sender.erase("sender_name");
    no_sender.find("sender_email")->second = "";
    EXPECT_TRUE(check_mail_fields(no_sender).ok);
}

TEST(MailFields, RefusesMissingOversizedAndInjectedValues) {
    struct Case {
        const char* why;
        std::string key;
        std::string value;  // replaces the good value; "-" removes the parameter
    };
    const Case cases[] = {
        {"no recipient", "email", "-"},
        {"empty recipient", "email", ""},
        {"no article", "url", "-"},
        {"recipient with a header after it", "email", "a@b.kr\r\nBcc: victim@c.kr"},
        {"recipient with a line feed", "email", "a@b.kr\nCc: x@y.kr"},
        {"two recipients by comma", "email", "a@b.kr,victim@c.kr"},
        {"two recipients by semicolon", "email", "a@b.kr; victim@c.kr"},
        {"recipient in angle brackets", "email", "A <a@b.kr>"},
        {"recipient without a host", "email", "a@localhost"},
        {"recipient with two at signs", "email", "a@b@c.kr"},
        {"recipient with a NUL", "email", std::string("a@b.kr\0x", 8)},
        {"sender address with a header", "sender_email", "me@y.kr\r\nBcc: v@c.kr"},
        {"sender address not an address", "sender_email", "me=100%@y.kr?"},
        {"sender name with a line break", "sender_name", "홍\r\nBcc: v@c.kr"},
        {"sender name with a tab", "sender_name", "홍\t길동"},
        {"sender name not UTF-8", "sender_name", "\xB1\xE8"},
        {"sender name with a C1 control", "sender_name",
         "a\xC2\x85"
         "b"},
        {"article not a web address", "url", "javascript:alert(1)"},
        {"article with a line break", "url", "https://a.kr/\r\nBcc: v@c.kr"},
        {"article with a blank", "url", "https://a.kr/a b"},
        {"article without a host", "url", "https:///x"},
        {"oversized recipient", "email", std::string(250, 'a') + "@b.kr"},
        {"oversized name", "sender_name", std::string(kMaxNameBytes + 1, 'n')},
        {"oversized article", "url", "https://a.kr/" + std::string(kMaxArticleBytes, 'x')},
    };
    // Each case starts from the good parameters and replaces one key, or removes it for "-". erase
    // drops every entry under the key, and the refusal must come with a non-empty error. For size,
    // the oversized recipient is 250 + 5 = 255 bytes and the oversized article is 13 bytes of
    // prefix plus kMaxArticleBytes.
    for (const Case& c : cases) {
        Params params = good_params();
        params.erase(c.key);
        if (c.value != "-") params.emplace(c.key, c.value);
        const MailCheck check = check_mail_fields(params);
        EXPECT_FALSE(check.ok) << c.why;
        EXPECT_FALSE(check.error.empty()) << c.why;
    }
    // A multimap can carry the same key twice, and a second email entry must be refused outright
    // rather than one of the two being picked.
    Params twice = good_params();
    twice.emplace("email", "victim@c.kr");
    EXPECT_FALSE(check_mail_fields(twice).ok) << "a second recipient parameter";
}

TEST(MailMessage, IsUtf8MimeWithEncodedSubjectAndOneRecipient) {
    MailFields fields = check_mail_fields(good_params()).fields;
    // A 40-byte ASCII prefix plus a long Korean name makes the subject too long for one line, so
    // it has to fold.
    fields.sender_name =
        std::string(40, 'x') + "홍길동 한국어 이름이 아주 길어서 여러 줄에 걸칩니다";
    const std::string message = build_mail_message(
        fields,
        {"mail@presslane.example", "Thu, 10 Dec 2026 21:00:00 +0000", "1.1@presslane.example"});
    const std::size_t body_at = message.find("\r\n\r\n");
    ASSERT_NE(body_at, std::string::npos);
    // The headers end at the first blank line; body_at + 2 keeps the CR LF that ends the last
    // header so that each header can be searched as "\r\nName: ...\r\n".
    const std::string headers = message.substr(0, body_at + 2);
    for (const char c : headers)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << "raw 8-bit header";
    // Measures every CR LF terminated line, body included, against the 78-character limit; text
    // after the final CR LF is not measured.
    for (std::size_t start = 0, end; (end = message.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        EXPECT_LE(end - start, 78u) << message.substr(start, end - start);
    EXPECT_NE(headers.find("\r\nTo: <friend@mail.kr>\r\n"), std::string::npos);
    EXPECT_NE(headers.find("\r\nReply-To: <hong@example.co.kr>\r\n"), std::string::npos);
    EXPECT_NE(headers.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
    EXPECT_NE(headers.find("Content-Transfer-Encoding: base64\r\n"), std::string::npos);
    EXPECT_EQ(headers.find("Bcc"), std::string::npos);

    // The 11 characters skipped are "\r\nSubject: ". The loop extends the end past each CR LF
    // followed by a space, a folded continuation line, and stops at the first CR LF that starts a
    // new header.
    const std::size_t subject_at = headers.find("\r\nSubject: ") + 11;
    std::size_t subject_end = subject_at;
    while ((subject_end = headers.find("\r\n", subject_end)) != std::string::npos &&
           headers[subject_end + 2] == ' ')
        subject_end += 2;
    EXPECT_EQ(decode_words(headers.substr(subject_at, subject_end - subject_at)),
              "[프레스레인 기사 메일] \"" + fields.sender_name + "\"(이)라는 이름으로 보낸 기사");

    // The body is everything after the blank line, decoded in one piece; unbase64 skips the CR LFs
    // between base64 lines.
    const std::string body = unbase64(message.substr(body_at + 4));
    // It reads as what it is: a stranger's mail through the form, under a name nobody checked.
    EXPECT_NE(body.find("이 메일은 프레스레인의 기사 메일 기능을 통해 \"" + fields.sender_name +
                        "\"(이)라는 이름을 적은 분이 보냈습니다.\r\n프레스레인 운영자가 쓴 메일이 "
                        "아니며, 보낸 분의 이름과 이메일은 확인되지 않았습니다."),
              std::string::npos);
    // The 8 characters skipped are "\r\nFrom: ", and the display name ends where " <" opens the
    // address.
    const std::size_t from_at = headers.find("\r\nFrom: ") + 8;
    EXPECT_EQ(decode_words(headers.substr(from_at, headers.find(" <", from_at) - from_at)),
              "프레스레인 기사 메일");
    EXPECT_NE(body.find("기사 주소: https://news.example.kr/article?id=1&page=2\r\n"),
              std::string::npos);
}

TEST(MailMessage, EncodedWordsNeverSplitACharacter) {
    // One 3-byte Korean character, 38 ASCII letters and 13 more Korean characters: too long for
    // one encoded word. Each word is decoded on its own, and a '?' in its CP949 encoding is taken
    // as the sign of a split UTF-8 sequence.
    const std::string text = "가" + std::string(38, 'a') + "나다라마바사아자차카타파하";
    const std::string words = encoded_words(text);
    std::size_t count = 0;
    for (std::size_t at = words.find("=?UTF-8?B?"); at != std::string::npos;
         at = words.find("=?UTF-8?B?", at + 1)) {
        const std::size_t end = words.find("?=", at + 10);
        const std::string piece = unbase64(words.substr(at + 10, end - at - 10));
        EXPECT_EQ(cp949::encode(piece).find('?'), std::string::npos) << "a cut character";
        ++count;
    }
    EXPECT_GE(count, 2u);
    EXPECT_EQ(decode_words(words), text);
}

// Stands in for the mail relay: it records each recipient and message and reports accept as the
// send result.
struct FakeRelay : MailRelay {
    bool accept = true;
    std::vector<std::string> to, messages;
    bool send(const std::string&, const std::string& recipient,
              const std::string& message) override {
        to.push_back(recipient);
        messages.push_back(message);
        return accept;
    }
};

// Referer and origin start empty, which the origin test treats as the program's own request.
MailDesk::Request request(Params params, const std::string& client = "10.0.0.1", double now = 0) {
    return {std::move(params),   client, now, "Thu, 10 Dec 2026 21:00:00 +0000",
            "news.example:8080", "",     ""};
}

Params to(const std::string& recipient) {
    Params params = good_params();
    params.find("email")->second = recipient;
    return params;
}

// Only the sender, message host and per-client limit are set; every other limit keeps its default.
MailDesk::Settings settings(std::size_t per_client, double window) {
    MailDesk::Settings s;
    s.from = "mail@presslane.example";
    s.message_host = "presslane.example";
    s.per_client = per_client;
    s.client_window_seconds = window;
    return s;
}

// Outcomes: 200 once the relay took the mail, 400 with a message for bad fields (the relay never
// sees them), 502 when the relay refuses, and 503 with a message when the desk has no relay.
TEST(MailDesk, SendsOnlyWhatPassesAndTellsEveryOutcome) {
    FakeRelay relay;
    MemoryLimitStore limits(100);
    MailDesk desk(&relay, limits, settings(3, 60));
    EXPECT_EQ(desk.handle(request(good_params())).status, 200);
    ASSERT_EQ(relay.to, std::vector<std::string>{"friend@mail.kr"});

    const auto refused = desk.handle(request(to("a@b.kr\r\nBcc: v@c.kr")));
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.page.find("받는 분 이메일 주소가 올바르지 않습니다"), std::string::npos);
    EXPECT_EQ(relay.to.size(), 1u);

    relay.accept = false;
    EXPECT_EQ(desk.handle(request(good_params())).status, 502);

    MailDesk unconfigured(nullptr, limits, settings(3, 60));
    const auto answer = unconfigured.handle(request(good_params()));
    EXPECT_EQ(answer.status, 503);
    EXPECT_NE(answer.page.find("메일 발송이 설정되어 있지 않습니다"), std::string::npos);
}

// Two sends per client in 60 seconds. At t=0 one is sent; at t=1 empty parameters give 400 and are
// not counted; at t=1 the second is sent; at t=2 the third gets 429. Another client at t=2 is
// unaffected, and at t=60 the first client's window has closed. That makes four sends, and their
// Message-IDs must differ.
TEST(MailDesk, HoldsBackAClientThatSendsTooOften) {
    FakeRelay relay;
    MemoryLimitStore limits(100);
    MailDesk desk(&relay, limits, settings(2, 60));
    EXPECT_EQ(desk.handle(request(to("a@mail.kr"), "10.0.0.1", 0)).status, 200);
    EXPECT_EQ(desk.handle(request({}, "10.0.0.1", 1)).status, 400) << "refused, not counted";
    EXPECT_EQ(desk.handle(request(to("b@mail.kr"), "10.0.0.1", 1)).status, 200);
    const auto held = desk.handle(request(to("c@mail.kr"), "10.0.0.1", 2));
    EXPECT_EQ(held.status, 429);
    EXPECT_NE(held.page.find("메일을 너무 자주 보냈습니다"), std::string::npos);
    EXPECT_EQ(desk.handle(request(to("c@mail.kr"), "10.0.0.2", 2)).status, 200);
    EXPECT_EQ(desk.handle(request(to("d@mail.kr"), "10.0.0.1", 60)).status, 200);
    EXPECT_EQ(relay.to.size(), 4u);
    EXPECT_NE(relay.messages[0].find("Message-ID: <"), std::string::npos);
    EXPECT_NE(relay.messages[0].substr(relay.messages[0].find("Message-ID:"), 60),
              relay.messages[2].substr(relay.messages[2].find("Message-ID:"), 60));
}

TEST(MailDesk, LimitsEachRecipientADayAndAllMailsAnHour) {
    FakeRelay relay;
    MemoryLimitStore limits(1000);
    MailDesk::Settings s = settings(100, 600);
    s.per_recipient_a_day = 3;
    s.per_hour = 5;
    MailDesk desk(&relay, limits, s);
    // One recipient from ever new clients: three a day, whatever the case of the address.
    const char* victim[] = {"victim@mail.kr", "Victim@Mail.KR", "victim@mail.kr", "VICTIM@mail.kr"};
    // Addresses are compared without case, so all four count against one recipient. The fourth
    // send is held, and so is one at t=86399, still inside the day window opened at 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(desk.handle(request(to(victim[i]), "10.1.0." + std::to_string(i), i)).status,
                  i < 3 ? 200 : 429)
            << i;
    EXPECT_EQ(desk.handle(request(to(victim[0]), "10.1.1.1", 86399)).status, 429);
    // Every recipient and client new: five an hour in all.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(desk.handle(request(to("r" + std::to_string(i) + "@mail.kr"),
                                      "10.2.0." + std::to_string(i), 86400 + i))
                      .status,
                  i < 5 ? 200 : 429)
            << i;
    EXPECT_EQ(desk.handle(request(to(victim[0]), "10.3.0.1", 86400 + 3600)).status, 200)
        << "a new day and a new hour";
    EXPECT_EQ(relay.to.size(), 9u);
}

TEST(MailDesk, RefusesWhatAnotherSitesPageMakesABrowserSend) {
    FakeRelay relay;
    MemoryLimitStore limits(100);
    MailDesk desk(&relay, limits, settings(100, 600));
    struct Case {
        const char* referer;
        const char* origin;
        int status;
    } cases[] = {
        {"", "", 200},  // the program's own request
        {"http://news.example:8080/soft/lane_desk/form.html", "", 200},
        {"", "http://NEWS.example:8080", 200},
        {"https://evil.example/page.html", "", 403},
        {"", "https://evil.example", 403},
        {"http://news.example:8080.evil.example/", "", 403},
        {"http://news.example@evil.example:8080/", "", 403},
        {"http://news.example/", "", 403},  // another port, another site
        {"", "null", 403},
        {"", "http://news.example:8080", 200},
    };
    // Referer and origin must name this host and port exactly, with the host compared without
    // case. Suffixed hosts, a host placed before '@', another port and the "null" origin are
    // refused with 403 and a message. Only the four 200 cases reach the relay.
    for (const Case& c : cases) {
        MailDesk::Request r = request(good_params(), "10.0.0.1");
        r.referer = c.referer;
        r.origin = c.origin;
        const auto answer = desk.handle(r);
        EXPECT_EQ(answer.status, c.status) << c.referer << " " << c.origin;
        if (c.status == 403) {
            EXPECT_NE(answer.page.find("다른 사이트에서 보낸 요청은 받지 않습니다"),
                      std::string::npos);
        }
    }
    EXPECT_EQ(relay.to.size(), 4u);
}

TEST(MailDesk, HandsTheRelayOnlyAFewMailsAtOnce) {
    // Every send blocks until go is set, so the test controls how many sends are in progress at
    // once.
    struct StalledRelay : MailRelay {
        std::mutex mutex;
        std::condition_variable cv;
        int waiting = 0;
        bool go = false;
        bool send(const std::string&, const std::string&, const std::string&) override {
            std::unique_lock lock(mutex);
            ++waiting;
            // Notified before waiting so the test thread, waiting on the same condition variable
            // for waiting == 2, wakes up.
            cv.notify_all();
            cv.wait(lock, [this] { return go; });
            return true;
        }
    } relay;
    MemoryLimitStore limits(100);
    MailDesk::Settings s = settings(100, 600);
    s.max_sending = 2;
    MailDesk desk(&relay, limits, s);
    std::vector<std::thread> senders;
    for (int i = 0; i < 2; ++i)
        senders.emplace_back([&, i] {
            EXPECT_EQ(desk.handle(request(to("a" + std::to_string(i) + "@mail.kr"))).status, 200);
        });
    {
        std::unique_lock lock(relay.mutex);
        // Blocks until both senders are inside the relay, so the desk is at its limit of two
        // in-flight sends.
        relay.cv.wait(lock, [&] { return relay.waiting == 2; });
    }
    const auto busy = desk.handle(request(to("b@mail.kr")));
    EXPECT_EQ(busy.status, 503);
    EXPECT_NE(busy.page.find("메일 발송이 밀려 있습니다"), std::string::npos);
    {
        // go is set under the mutex and the notify follows, so a relay thread cannot miss the
        // change between checking and waiting.
        std::lock_guard lock(relay.mutex);
        relay.go = true;
    }
    relay.cv.notify_all();
    for (auto& t : senders) t.join();
    EXPECT_EQ(desk.handle(request(to("b@mail.kr"))).status, 200) << "not counted while busy";
}

// Admission counts every quota or none. Trace: a at 0 and 5 takes a to 2 of 2 and all to 2. a at
// 9.9 is refused by a, and all stays at 2. b at 9.9 brings all to 3. a at 10 opens a new a window,
// but all is full until 100, as is b at 11. At 100 every window is new, so a passes twice and is
// refused a third time.
TEST(MemoryLimitStore, CountsAllQuotasOrNoneInFixedWindows) {
    MemoryLimitStore store(100);
    const std::vector<Quota> a = {{"a", 2, 10}, {"all", 3, 100}};
    const std::vector<Quota> b = {{"b", 2, 10}, {"all", 3, 100}};
    EXPECT_EQ(store.admit(a, 0), LimitStore::Outcome::admitted);
    EXPECT_EQ(store.admit(a, 5), LimitStore::Outcome::admitted);
    EXPECT_EQ(store.admit(a, 9.9), LimitStore::Outcome::refused);
    EXPECT_EQ(store.admit(b, 9.9), LimitStore::Outcome::admitted);
    EXPECT_EQ(store.admit(a, 10), LimitStore::Outcome::refused) << "the overall quota is used up";
    EXPECT_EQ(store.admit(b, 11), LimitStore::Outcome::refused);
    EXPECT_EQ(store.admit(a, 100), LimitStore::Outcome::admitted) << "every window has closed";
    EXPECT_EQ(store.admit(a, 100), LimitStore::Outcome::admitted);
    EXPECT_EQ(store.admit(a, 100), LimitStore::Outcome::refused);
}

TEST(MemoryLimitStore, StaysWithinItsBoundUnderManyDistinctClients) {
    constexpr std::size_t kBound = 1000;
    MemoryLimitStore store(kBound);
    std::size_t admitted = 0;
    // 100,000 distinct keys, 1 ms apart, all inside their 600-second windows. With the bound at
    // 1000, the first 1000 are admitted, every later key is refused, and the table never grows
    // past the bound.
    for (std::uint32_t i = 0; i < 100'000; ++i) {
        const std::string client = std::to_string(10 + (i >> 16)) + "." +
                                   std::to_string((i >> 8) & 0xFF) + ".0." +
                                   std::to_string(i & 0xFF);
        admitted +=
            store.admit({{"client:" + client, 5, 600}}, i * 0.001) == LimitStore::Outcome::admitted;
        ASSERT_LE(store.size(), kBound);
    }
    EXPECT_EQ(admitted, kBound) << "a full table of open windows refuses new keys";
    // Once those windows have closed the table is swept and takes new clients again.
    EXPECT_EQ(store.admit({{"client:late", 5, 600}}, 700), LimitStore::Outcome::admitted);
    EXPECT_EQ(store.size(), 1u);
}

// IPv4 peers are kept as they are, IPv6 peers are grouped to their /64 prefix written out in full
// four-digit groups, and v4-mapped peers become plain IPv4. The forwarded header counts only when
// the peer is the named proxy, also in v4-mapped form. Its last entry is used, and an entry that
// does not parse falls back to the peer.
TEST(RequestOrigin, GroupsClientsAndTrustsOnlyTheNamedProxy) {
    struct Case {
        const char* peer;
        const char* forwarded;
        const char* proxy;
        const char* client;
    } cases[] = {
        {"203.0.113.7", "", "", "203.0.113.7"},
        {"2001:db8:1:2:aaaa::1", "", "", "2001:0db8:0001:0002::/64"},
        {"2001:db8:1:2:ffff:1:2:3", "", "", "2001:0db8:0001:0002::/64"},
        {"2001:db8:1:3::1", "", "", "2001:0db8:0001:0003::/64"},
        {"::ffff:203.0.113.7", "", "", "203.0.113.7"},
        {"::1", "", "", "0000:0000:0000:0000::/64"},
        {"203.0.113.7", "198.51.100.1", "", "203.0.113.7"},           // no proxy trusted
        {"203.0.113.7", "198.51.100.1", "127.0.0.1", "203.0.113.7"},  // not the trusted one
        {"127.0.0.1", "6.6.6.6, 198.51.100.1", "127.0.0.1", "198.51.100.1"},
        {"127.0.0.1", "2001:db8::5", "127.0.0.1", "2001:0db8:0000:0000::/64"},
        {"127.0.0.1", "not-an-address", "127.0.0.1", "127.0.0.1"},
        {"127.0.0.1", "", "127.0.0.1", "127.0.0.1"},
        {"::ffff:127.0.0.1", "198.51.100.1", "127.0.0.1", "198.51.100.1"},  // a dual-stack listener
    };
    for (const Case& c : cases)
        EXPECT_EQ(client_of(c.peer, c.forwarded, c.proxy), c.client)
            << c.peer << " " << c.forwarded;
    // Rejected forms: empty, three octets, an octet over 255, a leading zero, too few groups, two
    // "::", a non-hex digit, nine groups and a five-digit group.
    for (const char* bad : {"", "1.2.3", "1.2.3.256", "01.2.3.4", "1:2:3", "1::2::3", "::g",
                            "1:2:3:4:5:6:7:8:9", "12345::"})
        EXPECT_FALSE(client_group(bad)) << bad;
}

// A missing file starts the count at 1, and each count rewrites the whole file as the number and a
// newline.
TEST(VisitCounter, CountsIntoItsFileAndLeavesABrokenOneAlone) {
    TempDir dir;
    const auto file = dir.path() / "counter.txt";
    VisitCounter counter(file);
    EXPECT_EQ(counter.count(), 1u);
    EXPECT_EQ(counter.count(), 2u);
    EXPECT_EQ(read(file), "2\n");

    std::vector<std::thread> visitors;
    // Four threads of 25 counts on one counter must lose none: 2 + 100 = 102.
    for (int i = 0; i < 4; ++i)
        visitors.emplace_back([&] {
            for (int k = 0; k < 25; ++k) counter.count();
        });
    for (auto& v : visitors) v.join();
    EXPECT_EQ(read(file), "102\n");

    // A trailing non-digit, a sign, and the largest 64-bit unsigned value, which has no successor,
    // all make count return nullopt and leave the file as it was.
    for (const std::string broken : {"12abc\n", "-3\n", "18446744073709551615\n"}) {
        std::ofstream(file, std::ios::binary) << broken;
        EXPECT_EQ(counter.count(), std::nullopt) << broken;
        EXPECT_EQ(read(file), broken);
    }
    // A CR LF ending is accepted, and an empty file counts as a fresh start.
    std::ofstream(file, std::ios::binary) << "41\r\n";
    EXPECT_EQ(counter.count(), 42u);
    std::ofstream(file, std::ios::binary).flush();
    EXPECT_EQ(VisitCounter(file).count(), 1u);

    // A file in a folder that does not exist cannot be written, so count returns nullopt.
    VisitCounter unwritable(dir.path() / "missing-folder" / "counter.txt");
    EXPECT_EQ(unwritable.count(), std::nullopt);
}

// Only two board names produce a page, and any other name gives an empty string; html_escape
// replaces all five HTML-special characters.
TEST(BoardPage, KnowsTheTwoBoardsOnly) {
    EXPECT_NE(board_page("lane_desk01").find("<title>"), std::string::npos);
    EXPECT_NE(board_page("lane_desk02"), board_page("lane_desk01"));
    EXPECT_EQ(board_page("lane_desk03"), "");
    EXPECT_EQ(html_escape("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
}

TEST(AllNewspapersPage, ListsEveryCatalogueSiteUnderItsMenuInBarOrder) {
    const std::string page = all_newspapers_page();
    EXPECT_NE(page.find("<meta name=\"viewport\""), std::string::npos);
    EXPECT_NE(page.find("<html lang=\"ko\">"), std::string::npos);
    std::size_t at = 0, sites = 0;
    // Searches move forward from the previous match, so the checks fail if bars, menus or items
    // are out of catalogue order. Each menu's items must also fall before the end of its section:
    // headings as h4, links as their escaped address followed by their escaped name.
    for (const catalogue::Bar& bar : catalogue::bars()) {
        at = page.find("</h2>", at);
        ASSERT_NE(at, std::string::npos) << bar.name;
        for (const catalogue::Menu& menu : catalogue::menus()) {
            if (std::string(menu.bar) != bar.name) continue;
            at = page.find("<h3>" + html_escape(menu.caption) + "</h3>", at);
            ASSERT_NE(at, std::string::npos) << menu.caption;
            const std::size_t section_end = page.find("</section>", at);
            for (const catalogue::Item& item : menu.items) {
                const std::string shown =
                    item.heading() ? "<h4>" + html_escape(item.name) + "</h4>"
                                   : "<a href=\"" + html_escape(link_address(item.target)) + "\"";
                at = page.find(shown, at);
                ASSERT_LT(at, section_end) << menu.caption << ": " << item.name;
                if (!item.heading()) {
                    at = page.find(">" + html_escape(item.name) + "</a>", at);
                    ASSERT_LT(at, section_end) << item.name;
                    ++sites;
                }
            }
        }
    }
    EXPECT_GT(sites, 250u);
    EXPECT_EQ(link_address("www.khan.co.kr"), "http://www.khan.co.kr");
    // The published file must be byte for byte the page built from the catalogue.
    EXPECT_EQ(read(PRESSLANE_SITE_DIR "/soft/lane_desk/radio_guide/all_newspaper01.html"), page)
        << "the published page is made from the catalogue at build time";
}

TEST(PublishedChannelList, IsCp949CrLfChannelsWithAddressesThePlayerOpens) {
    const std::filesystem::path file =
        PRESSLANE_SITE_SOURCE "/soft/lane_desk/radio_guide/radiobook.res";
    // The file must be non-empty and end in CR LF, every LF must follow a CR, and decoding from
    // CP949 and encoding back must give the same bytes.
    const std::string bytes = read(file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare LF at " << i;
        }
    EXPECT_EQ(cp949::encode(cp949::decode(bytes)), bytes) << "not CP949 throughout";
    EXPECT_EQ(cp949::decode(bytes).find("\xEF\xBF\xBD"), std::string::npos);

    // The main window lists the published channels up to the first blank line.
    ChannelBook book(file);
    // Every listed line is non-blank and has three fields. Each name maps to exactly one record
    // with a date and an address that starts with a known scheme and contains no space or tab.
    const std::vector<std::string> lines = book.lines();
    for (const std::string& line : lines) {
        EXPECT_FALSE(is_blank_line(line)) << "a blank line";
        EXPECT_EQ(split_fields(line).size(), 3u) << line;
    }
    ASSERT_GE(book.names().size(), 10u);
    const std::vector<std::string> schemes = {"http://", "https://", "mms://",  "mmsh://",
                                              "rtsp://", "rtmp://",  "rtmps://"};
    for (const std::string& name : book.names()) {
        const auto records = book.matching(name);
        ASSERT_EQ(records.size(), 1u) << "one channel per name: " << name;
        const ChannelRecord& r = records.front();
        EXPECT_FALSE(r.date.empty()) << name;
        const std::string address = r.address;
        EXPECT_TRUE(std::any_of(schemes.begin(), schemes.end(),
                                [&](const std::string& s) { return address.starts_with(s); }))
            << name << ": " << address;
        EXPECT_EQ(address.find_first_of(" \t"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace presslane
