/*
 * Reads record fields and text as numbers: strtod for decimals with blanks around them, from_chars
 * for whole numbers kept within bounds.
 */
#include "common/number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace presslane {

std::optional<double> read_number(const std::string& field) {
    const std::size_t begin = field.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    const char* start = field.c_str() + begin;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // end == start means no number was read; strtod also reads "inf", "nan" and overflow to
    // infinity, and the isfinite test refuses them.
    if (end == start || !std::isfinite(value)) return std::nullopt;
    // Only blanks may follow the number, so "1x" and "1 2" both fail here.
    if (field.find_first_not_of(" \t", end - field.c_str()) != std::string::npos) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> read_whole_number(std::string_view text, long long fewest,
                                           long long most) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reports a value beyond long long as an error, and stop != end rejects trailing
    // text such as "12a".
    if (text.empty() || error != std::errc() || stop != end || value < fewest || value > most)
        return std::nullopt;
    return value;
}

}  // namespace presslane
