#include "shell/geometry.h"

#include <gtest/gtest.h>

namespace presslane {
namespace {

constexpr Size kWork{28800, 15600};
constexpr Size kScreen{28800, 16200};
constexpr Rect kDefault{3200, 0, 28800 - 3200, 15600 - 380};
constexpr Rect kRepair{3200, 0, 28800 - 3200, 15600};

struct RestoreCase {
    const char* name;
    const char* line;
    Rect expected;
};

class Restore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(Restore, AppliesSavedDefaultOrRepairGeometry) {
    EXPECT_EQ(geometry::restore(GetParam().line, kWork, kScreen), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Restore,
    ::testing::Values(
        RestoreCase{"NoFile", "", kDefault},
        RestoreCase{"Saved", "1500|300|15000|9000", {1500, 300, 15000, 9000}},
        RestoreCase{"ExtraFieldsIgnored", "1500|300|15000|9000|7|x", {1500, 300, 15000, 9000}},
        // A window closed while maximised: its frame overhangs the work area, so it comes back as
        // a normal window filling it.
        RestoreCase{"WasMaximised", "-60|-60|28920|15720", {0, 0, 28800, 15600}},
        RestoreCase{"AtTheLimits", "-180|-180|1905|510", {-180, -180, 1905, 510}},
        // Saved on a screen twice as large: cut to the work area and moved into it.
        RestoreCase{"LargerScreen", "0|0|57600|32400", {0, 0, 28800, 15600}},
        RestoreCase{"LargerScreenInset", "1500|1500|57600|32400", {0, 0, 28800, 15600}},
        RestoreCase{"WorkAreaExactly", "0|0|28800|15600", {0, 0, 28800, 15600}},
        RestoreCase{"OnePixelWider", "0|0|28815|15600", {0, 0, 28800, 15600}},
        // Only as far as the window must move: a place that fits on the other axis stays.
        RestoreCase{"OnePixelTaller", "3000|600|15000|15615", {3000, 0, 15000, 15600}},
        RestoreCase{"WiderPastTheRight", "6000|600|30000|9000", {0, 600, 28800, 9000}},
        RestoreCase{"WiderFromTheLeftMonitor", "-180|600|57600|9000", {0, 600, 28800, 9000}},
        RestoreCase{"OffTheScreenEdge", "28800|16200|2000|600", {28800, 16200, 2000, 600}},
        RestoreCase{"LeftTooFar", "-300|0|15000|9000", kRepair},
        RestoreCase{"RightOfScreen", "28801|0|15000|9000", kRepair},
        RestoreCase{"BelowScreen", "0|16201|15000|9000", kRepair},
        RestoreCase{"TooNarrow", "0|0|1900|9000", kRepair},
        RestoreCase{"TooLow", "0|0|15000|509", kRepair},
        // A window closed while minimised is saved far off the screen.
        RestoreCase{"WasMinimised", "-48000|-48000|2400|540", kRepair},
        RestoreCase{"NotANumber", "0|abc|15000|9000", kRepair},
        RestoreCase{"EmptyField", "0||15000|9000", kRepair},
        RestoreCase{"FewerThanFour", "1500|300|15000", kRepair},
        RestoreCase{"Garbage", "\xEF\xBF\xBD\xEF\xBF\xBD", kRepair}),
    [](const auto& instance) { return instance.param.name; });

// Without a usable work area (no screen reported) nothing is cut to it.
TEST(Geometry, ASavedFrameStaysWhenTheDesktopReportsNoWorkArea) {
    EXPECT_EQ(geometry::restore("0|0|57600|32400", Size{}, Size{}), (Rect{0, 0, 57600, 32400}));
}

TEST(Geometry, FormatsWholeNumbersAndParsesThemBack) {
    const Rect r{-60, 0, 15000, 9000};
    EXPECT_EQ(geometry::format(r), "-60|0|15000|9000");
    EXPECT_EQ(geometry::parse(geometry::format(r)), r);
    // Numbers another writer left with a decimal point still read.
    EXPECT_EQ(geometry::parse("1500.4|300|15000|9000.5"), (Rect{1500, 300, 15000, 9001}));
}

}  // namespace
}  // namespace presslane
