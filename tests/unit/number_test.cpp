#include "common/number.h"

#include <climits>
#include <optional>

#include <gtest/gtest.h>

namespace presslane {
namespace {

// Numbers given from outside (options, record fields, a page's metadata): only a whole number
// within the range is taken, whatever else the text holds, and nothing throws.
TEST(WholeNumber, TakesOnlyDigitsWithinTheRange) {
    const struct {
        const char* text;
        long long fewest, most;
        std::optional<long long> read;
    } cases[] = {
        {"8080", 1, 65535, 8080},
        {"65535", 1, 65535, 65535},
        {"-5", -10, 10, -5},
        {"0", 1, 65535, std::nullopt},
        {"65536", 1, 65535, std::nullopt},
        {"4294975376", 1, 65535, std::nullopt},
        {"99999999999999999999999", LLONG_MIN, LLONG_MAX, std::nullopt},
        {"80abc", 1, 65535, std::nullopt},
        {" 80", 1, 65535, std::nullopt},
        {"+80", 1, 65535, std::nullopt},
        {"8.5", 1, 65535, std::nullopt},
        {"0x50", 0, 65535, std::nullopt},
        {"ab", 1, 12, std::nullopt},
        {"-", -10, 10, std::nullopt},
        {"", 0, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_whole_number(c.text, c.fewest, c.most), c.read) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace presslane
