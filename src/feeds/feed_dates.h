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
// Either form, whichever the text is.
std::optional<FeedTime> parse_feed_date(std::string_view text);

}  // namespace presslane
