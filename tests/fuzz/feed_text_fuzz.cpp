// The toolkit-free readers of a feed's bytes, on any input: the charset and its decoding give
// well-formed UTF-8 for UTF-8 and Korean charsets, strict decoding gives the same or nothing; a
// document made readable for the XML reader is well-formed UTF-8 without the characters XML
// forbids; a title made plain is well-formed UTF-8 within
// its limit, with no control character and no blank at either end; a date read is a time after
// 1970.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "feeds/feed_dates.h"
#include "feeds/feed_text.h"
#include "feeds/feed_xml.h"
#include "fuzz_support.h"

using namespace presslane;

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Input: content type NUL body.
    const auto p = fuzz::parts(fuzz::text_of(data, size), 2);
    const std::string charset = feed_charset(p[0], p[1]);
    for (const char* name : {"utf-8", "euc-kr", charset.c_str()}) {
        if (const std::optional<std::string> text = decode_feed_body(name, p[1]))
            fuzz::require(fuzz::well_formed_utf8(*text), "a decoded body is well-formed UTF-8");
    }

    for (const std::string& name : feed_charsets(p[0], p[1])) {
        if (const std::optional<std::string> strict = decode_feed_body(name, p[1], true))
            fuzz::require(strict == decode_feed_body(name, p[1]), "strict decoding agrees");
    }

    const std::string decoded = *decode_feed_body("utf-8", p[1]);
    if (const std::optional<std::string> xml = prepare_feed_xml(decoded, 1 << 16)) {
        fuzz::require(fuzz::well_formed_utf8(*xml), "a prepared document is well-formed UTF-8");
        for (const char c : *xml) {
            const auto b = static_cast<unsigned char>(c);
            fuzz::require(b >= 0x20 || b == '\t' || b == '\n' || b == '\r',
                          "a prepared document holds no character XML forbids");
        }
    }
    const std::size_t limit = 1 + size % 200;
    const std::string title = plain_title(decoded, limit);
    fuzz::require(fuzz::well_formed_utf8(title), "a plain title is well-formed UTF-8");
    fuzz::require(title.size() <= limit, "a plain title keeps its limit");
    fuzz::require(title.empty() || (title.front() != ' ' && title.back() != ' '),
                  "a plain title is trimmed");
    for (const char c : title)
        fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
                      "a plain title holds no control character");

    if (const std::optional<FeedTime> t = parse_feed_date(p[1]))
        fuzz::require(*t > 0, "a date read is after 1970");
    return 0;
}
