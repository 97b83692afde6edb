/*
 * Parses the date strings feeds carry into FeedTime seconds since 1970 UTC. Each public parser
 * splits or scans the text into fields and checks their shapes. It then passes year, month, day,
 * clock and offset to make_time, which checks the ranges and subtracts the offset; any failure
 * gives nothing. parse_feed_date tries the strict ISO-style form first, then the numeric and
 * Korean forms, then the RFC 822 form. Forms without a zone are read in Korean time (UTC+9),
 * except a bare ISO date, which is read as UTC midnight.
 */
#include "feeds/feed_dates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace presslane {
namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so each 400-year era has 146097 days. For
    // example, 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 × 146097 +
    // 135080 − 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned days_in_month(std::int64_t y, unsigned m) {
    static constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

std::optional<FeedTime> make_time(std::int64_t y, int mo, int d, int h, int mi, int s,
                                  int offset_minutes) {
    // The month is checked before days_in_month is called, so its index stays in range. A seconds
    // field of 60 passes here and is counted as 59 below.
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 ||
        d > static_cast<int>(days_in_month(y, static_cast<unsigned>(mo))) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 60) {
        return std::nullopt;
    }
    // The offset is east of UTC, so it is subtracted: 2026-12-13 09:00 at +09:00 comes out as
    // 00:00 UTC.
    const std::int64_t t =
        days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
        std::int64_t{h} * 3600 + std::int64_t{mi} * 60 + std::min(s, 59) -
        static_cast<std::int64_t>(offset_minutes) * 60;
    // A result at or before the epoch gives nothing, such as 1970-01-01 05:00 at +09:00.
    return t > 0 ? std::optional<FeedTime>(t) : std::nullopt;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Digits the callers have checked (at most four) as a number.
int number(std::string_view digits) {
    int n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

// The month of an English month name or its first three letters; 0 for none.
int month_of(std::string_view name) {
    static constexpr std::array<const char*, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    const std::string l = lower(name);
    // Any word whose first three letters match counts, so "Dec", "December" and "DECEMBER" all
    // give 12.
    if (l.size() < 3) return 0;
    for (int i = 0; i < 12; ++i) {
        if (l.compare(0, 3, kMonths[static_cast<std::size_t>(i)]) == 0) return i + 1;
    }
    return 0;
}

// A zone's offset east of UTC in minutes: "+0900", "+09:00", or a name.
std::optional<int> zone_offset(std::string_view zone) {
    if (zone.empty()) return std::nullopt;
    if (zone[0] == '+' || zone[0] == '-') {
        // Colons are dropped wherever they stand, so "+09:00" and "+0900" both become "0900" and
        // give 540, while "-04:30" gives -270.
        std::string digits;
        for (char c : zone.substr(1)) {
            if (c != ':') digits += c;
        }
        if (digits.size() != 4 || !all_digits(digits)) return std::nullopt;
        const int h = number(std::string_view(digits).substr(0, 2));
        const int m = number(std::string_view(digits).substr(2, 2));
        if (h > 23 || m > 59) return std::nullopt;
        return (zone[0] == '-' ? -1 : 1) * (h * 60 + m);
    }
    struct Named {
        const char* name;
        int hours;
    };
    static constexpr std::array<Named, 15> kZones{{{"ut", 0},
                                                   {"utc", 0},
                                                   {"gmt", 0},
                                                   {"z", 0},
                                                   {"est", -5},
                                                   {"edt", -4},
                                                   {"cst", -6},
                                                   {"cdt", -5},
                                                   {"mst", -7},
                                                   {"mdt", -6},
                                                   {"pst", -8},
                                                   {"pdt", -7},
                                                   {"kst", 9},
                                                   {"kdt", 10},
                                                   {"jst", 9}}};
    // Names match in any case; a zone outside this list can be given only as a numeric offset.
    const std::string l = lower(zone);
    for (const Named& z : kZones) {
        if (l == z.name) return z.hours * 60;
    }
    return std::nullopt;
}

// "HH:MM" or "HH:MM:SS".
bool parse_clock(std::string_view text, int& h, int& m, int& s) {
    const std::size_t c1 = text.find(':');
    if (c1 == std::string_view::npos) return false;
    const std::size_t c2 = text.find(':', c1 + 1);
    // Hours take one or two digits, minutes exactly two, and seconds one or two, defaulting to 0;
    // "9:05" gives 9, 5, 0. Ranges are left to make_time. An extra colon lands in the seconds and
    // fails the digit check.
    const std::string_view hs = text.substr(0, c1);
    const std::string_view ms =
        text.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1);
    const std::string_view ss =
        c2 == std::string_view::npos ? std::string_view("0") : text.substr(c2 + 1);
    if (!all_digits(hs) || !all_digits(ms) || !all_digits(ss) || hs.size() > 2 || ms.size() != 2 ||
        ss.size() > 2) {
        return false;
    }
    h = number(hs);
    m = number(ms);
    s = number(ss);
    return true;
}

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Spaces, commas, tabs and line breaks all separate fields, and runs of them give no empty
        // tokens, so "Sun, 13 Dec" yields Sun, 13, Dec.
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t' ||
                                   text[i] == '\r' || text[i] == '\n')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t' &&
               text[i] != '\r' && text[i] != '\n') {
            ++i;
        }
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

}  // namespace

std::optional<FeedTime> parse_rfc822_date(std::string_view text) {
    std::vector<std::string_view> t = tokens(text);
    std::size_t at = 0;
    // An optional day name.
    if (at < t.size() && !t[at].empty() && std::isalpha(static_cast<unsigned char>(t[at][0])) &&
        month_of(t[at]) == 0) {
        ++at;
    }
    if (t.size() < at + 4) return std::nullopt;
    const std::string_view day = t[at];
    const int month = month_of(t[at + 1]);
    const std::string_view year_text = t[at + 2];
    if (!all_digits(day) || day.size() > 2 || month == 0 || !all_digits(year_text) ||
        (year_text.size() != 2 && year_text.size() != 4)) {
        return std::nullopt;
    }
    int year = number(year_text);
    // A two-digit year below 50 is taken as 20xx: "26" gives 2026 and "99" gives 1999.
    if (year_text.size() == 2) year += year < 50 ? 2000 : 1900;
    int h = 0, m = 0, s = 0;
    if (!parse_clock(t[at + 3], h, m, s)) return std::nullopt;
    // A date without a zone is taken in Korean time, as the papers that leave it out mean.
    int offset = 9 * 60;
    if (t.size() > at + 4) {
        const std::optional<int> zone = zone_offset(t[at + 4]);
        // A token in the zone's place that is no known zone fails the whole date. Any token after
        // it is not read.
        if (!zone) return std::nullopt;
        offset = *zone;
    }
    return make_time(year, month, number(day), h, m, s, offset);
}

std::optional<FeedTime> parse_http_date(std::string_view text, FeedTime now) {
    const std::vector<std::string_view> t = tokens(text);
    const auto day_name = [](std::string_view name) {
        static constexpr std::array<const char*, 7> kDays{
            "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
        const std::string l = lower(name);
        return std::any_of(kDays.begin(), kDays.end(), [&](const char* day) {
            return l == std::string_view(day).substr(0, 3) || l == day;
        });
    };
    // The clock is always "HH:MM:SS".
    const auto clock = [](std::string_view field, int& h, int& m, int& s) {
        return field.size() == 8 && parse_clock(field, h, m, s);
    };
    int h = 0, m = 0, s = 0;
    // Three shapes are accepted, each with a fixed token count. "Sun, 06 Nov 1994 08:49:37 GMT"
    // gives six tokens, the dashed form gives four, and the form with the year last gives five.
    if (t.size() == 6 && day_name(t[0]) && t[0].size() == 3 && t[1].size() == 2 &&
        all_digits(t[1]) && t[2].size() == 3 && month_of(t[2]) != 0 && t[3].size() == 4 &&
        all_digits(t[3]) && clock(t[4], h, m, s) && t[5] == "GMT") {
        return make_time(number(t[3]), month_of(t[2]), number(t[1]), h, m, s, 0);
    }
    // Matches "Sunday, 06-Nov-94 08:49:37 GMT": the dashes sit at places 2 and 6 of the
    // nine-character date.
    if (t.size() == 4 && day_name(t[0]) && t[1].size() == 9 && t[1][2] == '-' && t[1][6] == '-' &&
        clock(t[2], h, m, s) && t[3] == "GMT") {
        const std::string_view day = t[1].substr(0, 2), month = t[1].substr(3, 3),
                               year = t[1].substr(7, 2);
        if (!all_digits(day) || month_of(month) == 0 || !all_digits(year)) return std::nullopt;
        // The century that puts the year at most 50 years ahead of now.
        const std::int64_t this_year = 1970 + now / 31556952;
        std::int64_t full = this_year - this_year % 100 + number(year);
        if (full > this_year + 50) full -= 100;
        return make_time(full, month_of(month), number(day), h, m, s, 0);
    }
    // Matches "Sun Nov  6 08:49:37 1994": the day may have one digit, since the doubled blank
    // before it yields no empty token.
    if (t.size() == 5 && day_name(t[0]) && t[0].size() == 3 && t[1].size() == 3 &&
        month_of(t[1]) != 0 && !t[2].empty() && t[2].size() <= 2 && all_digits(t[2]) &&
        clock(t[3], h, m, s) && t[4].size() == 4 && all_digits(t[4])) {
        return make_time(number(t[4]), month_of(t[1]), number(t[2]), h, m, s, 0);
    }
    return std::nullopt;
}

std::optional<FeedTime> parse_rfc3339_date(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // The date must be four digits, a dash, two digits, a dash and two digits. The size of 10 is
    // checked before those places are read.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::string_view y = text.substr(0, 4), mo = text.substr(5, 2), d = text.substr(8, 2);
    if (!all_digits(y) || !all_digits(mo) || !all_digits(d)) return std::nullopt;
    if (text.size() == 10) return make_time(number(y), number(mo), number(d), 0, 0, 0, 0);
    if (text[10] != 'T' && text[10] != 't' && text[10] != ' ') return std::nullopt;
    std::string_view rest = text.substr(11);
    // The clock runs to the zone: "Z", "+", "-", or the end.
    std::size_t zone_at = rest.find_first_of("Zz+-");
    std::string_view clock = rest.substr(0, zone_at);
    std::string_view zone = zone_at == std::string_view::npos ? "" : rest.substr(zone_at);
    // The fraction digits are checked and then dropped; a dot with no digits after it fails.
    if (const std::size_t dot = clock.find('.'); dot != std::string_view::npos) {
        if (!all_digits(clock.substr(dot + 1))) return std::nullopt;
        clock = clock.substr(0, dot);
    }
    int h = 0, m = 0, s = 0;
    // A blank between clock and zone, as in "2026-12-13 09:00:00 +0900", stays in the clock and
    // fails here, so such text falls through to the numeric parser.
    if (!parse_clock(clock, h, m, s)) return std::nullopt;
    int offset = 9 * 60;
    if (!zone.empty()) {
        const std::optional<int> z = zone_offset(zone);
        if (!z) return std::nullopt;
        offset = *z;
    }
    return make_time(number(y), number(mo), number(d), h, m, s, offset);
}

namespace {

// The numeric date forms, one a row: the marks after the year, the month and the day (blanks may
// follow each). Any row may go on with 오전/오후, a clock and a zone.
struct NumericForm {
    std::string_view after_year;
    std::string_view after_month;
    // Empty: nothing after the day; the mark is also optional.
    std::string_view after_day;
};
// Rows are tried in order, and the first that reads a date wins. The Korean marks are compared
// byte for byte as UTF-8.
constexpr NumericForm kNumericForms[] = {
    {"-", "-", ""},      // 2026-12-13 09:00:00 +0900, 2026-12-13 오후 3:05:00
    {".", ".", "."},     // 2026.12.13 09:00, 2026.12.13. 09:00
    {"/", "/", ""},      // 2026/12/13 09:00
    {"년", "월", "일"},  // 2026년 12월 13일 09:00:00
};

// The date of one form at the front of text, and where it ends; nothing when it is not of it.
std::optional<std::array<int, 3>> numeric_day(std::string_view text, const NumericForm& form,
                                              std::size_t& end) {
    std::size_t i = 0;
    const auto skip_blanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    // exactly (or, with up_to, 1 to) n digits at i, then the mark.
    const auto read = [&](std::size_t n, bool up_to, std::string_view mark) -> std::optional<int> {
        // Digits are read greedily up to n. With up_to, both "3" and "12" count, but a third digit
        // is left where the mark should be, and the mark check fails on it.
        const std::size_t start = i;
        while (i < text.size() && i - start < n &&
               std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        const std::size_t digits = i - start;
        if (digits == 0 || (!up_to && digits != n)) return std::nullopt;
        if (text.substr(i, mark.size()) != mark) return std::nullopt;
        i += mark.size();
        skip_blanks();
        return number(text.substr(start, digits));
    };
    skip_blanks();
    const std::optional<int> year = read(4, false, form.after_year);
    if (!year) return std::nullopt;
    const std::optional<int> month = read(2, true, form.after_month);
    if (!month) return std::nullopt;
    const std::size_t day_at = i;
    // When the day's mark is absent, the day is read again with no mark, so the second row accepts
    // "2026.12.13 09:00" as well as "2026.12.13. 09:00".
    std::optional<int> day = read(2, true, form.after_day);
    if (!day && form.after_day != "") {
        i = day_at;
        day = read(2, true, "");
    }
    // Whatever follows the date must come after a blank, so "2026-12-1309:00" and
    // "2026-12-13T09:00" are refused. The date may also end the text.
    if (!day || (i > 0 && i < text.size() && text[i - 1] != ' ' && text[i - 1] != '\t'))
        return std::nullopt;
    // end is set only on success, so a row that fails leaves the caller's index as it was.
    end = i;
    return std::array<int, 3>{*year, *month, *day};
}

}  // namespace

std::optional<FeedTime> parse_numeric_date(std::string_view text) {
    std::optional<std::array<int, 3>> date;
    std::size_t i = 0;
    for (const NumericForm& form : kNumericForms) {
        if ((date = numeric_day(text, form, i))) break;
    }
    if (!date) return std::nullopt;
    int h = 0, m = 0, s = 0;
    int offset = 9 * 60;  // Korean time when no zone is given
    bool clock = false;
    std::optional<bool> afternoon;
    // Tokens may come in any order, so "3:05 PM" reads as "오후 3:05" does. Any token that is not a
    // marker, a clock or a zone fails the date.
    for (const std::string_view token : tokens(text.substr(i))) {
        if (token == "오전" || token == "AM" || token == "am") {
            afternoon = false;
        } else if (token == "오후" || token == "PM" || token == "pm") {
            afternoon = true;
        } else if (!clock && token.find(':') != std::string_view::npos) {
            if (!parse_clock(token, h, m, s)) return std::nullopt;
            clock = true;
        } else if (const std::optional<int> zone = zone_offset(token)) {
            offset = *zone;
        } else {
            return std::nullopt;
        }
    }
    if (afternoon) {
        if (!clock || h < 1 || h > 12) return std::nullopt;
        // 12 wraps to 0 before the half is added: "오전 12:30" gives 0:30, "오후 12:00" gives 12:00
        // and "오후 3:05" gives 15:05.
        h = h % 12 + (*afternoon ? 12 : 0);
    }
    return make_time((*date)[0], (*date)[1], (*date)[2], h, m, s, offset);
}

std::optional<FeedTime> parse_feed_date(std::string_view text) {
    // The strictest form goes first. "2026-12-13 09:00:00 +0900" fails it and is read by the
    // numeric parser; RFC 822 is tried only after both.
    if (auto t = parse_rfc3339_date(text)) return t;
    if (auto t = parse_numeric_date(text)) return t;
    return parse_rfc822_date(text);
}

}  // namespace presslane
