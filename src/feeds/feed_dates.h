#pragma once

#include <optional>
#include <string_view>

#include "feeds/feed_item.h"

namespace presslane {

// RFC 822 / RFC 1123 date-time, as RSS 2.0 carries it ("Tue, 10 Jun 2025 04:00:00 GMT"): the day
// name is optional, the year may have two digits, seconds may be missing; zones are numeric
// ("+0900"), the RFC's names (UT, GMT, EST ...), "Z", and the Korean ones papers use (KST, KDT).
std::optional<FeedTime> parse_rfc822_date(std::string_view text);
// RFC 3339 (Atom, Dublin Core): "2025-06-10T13:00:00+09:00", fractions of seconds ignored, "Z" or
// an offset; a date alone is taken as midnight UTC.
std::optional<FeedTime> parse_rfc3339_date(std::string_view text);
// A date in numbers as Korean papers write it: "2026-12-13 09:00:00 +0900", "2026.12.13 09:00",
// "2026/12/13", "2026년 12월 13일 09:00:00", with 오전/오후 (or AM/PM) before a 12-hour clock
// ("2026-12-13 오후 3:05:00"); the clock and the zone are optional (midnight, Korean time).
std::optional<FeedTime> parse_numeric_date(std::string_view text);
// Any of these forms, whichever the text is.
std::optional<FeedTime> parse_feed_date(std::string_view text);

}  // namespace presslane
