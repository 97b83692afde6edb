/*
 * Tests for layout_main_window, which returns an ordered list of property assignments for the main
 * window's controls, and for anchor_media_pane. final_values folds that list into the last value
 * per control and property, so most checks see where each control ends up once every assignment
 * has been applied in turn. One test checks the order of the last assignments itself. The cases
 * cover both view modes and both bar positions at 18000 by 12000, and the widths at which the
 * logos and the clock appear.
 */
#include "shell/layout.h"

#include <map>

#include <gtest/gtest.h>

namespace presslane {
namespace {

using Prop = AssignmentProp;
using Assignment = presslane::Assignment<MainControl>;
using enum MainControl;

// The last value each control's property was given.
std::map<std::pair<MainControl, Prop>, Assignment> final_values(const std::vector<Assignment>& v) {
    // A later assignment to the same control and property overwrites the earlier one, as applying
    // the list in order would.
    std::map<std::pair<MainControl, Prop>, Assignment> out;
    for (const auto& a : v) out[{a.control, a.prop}] = a;
    return out;
}

// The widths the layout right-aligns against; the visibility thresholds and Left values tested
// below follow from these numbers.
PaneSizes designed() {
    PaneSizes s;
    s.home_button_width = 1200;
    s.daejabo_width = 1500;
    s.ohmynews_width = 1500;
    s.yonhap_width = 1500;
    s.clock_width = 1095;
    return s;
}

// Expected tops and heights for one view mode and bar position; the tooltip names the move the
// menu-position tool would make next.
struct ViewCase {
    const char* name;
    ViewMode view_mode;
    BarPosition menu_position;
    int row_top, address_top;
    int wb1_top, wb1_height, list_top, wb2_height, status_top;
    const char* menu_position_tip;
};

class LayoutPass : public ::testing::TestWithParam<ViewCase> {};

// W = 18000, H = 12000, StartPagePane height 520, StatusPane height 390.
TEST_P(LayoutPass, PlacesPanesForEachViewAndBarPosition) {
    const ViewCase& c = GetParam();
    const auto v =
        final_values(layout_main_window(18000, 12000, {c.view_mode, c.menu_position}, designed()));
    // Every category pane shares one row top and a width of W - 150 = 17850 in every view.
    for (MainControl f : {StartPagePane, NewspapersPane, MagazinesPane, WorkingLifePane,
                          EntertainmentPane, ScrapbookPane}) {
        EXPECT_EQ(v.at({f, Prop::Top}).value, c.row_top) << MainControls::name(f);
        EXPECT_EQ(v.at({f, Prop::Width}).value, 17850) << MainControls::name(f);
    }
    EXPECT_EQ(v.at({AddressPane, Prop::Top}).value, c.address_top);
    EXPECT_EQ(v.at({MainBrowser, Prop::Top}).value, c.wb1_top);
    EXPECT_EQ(v.at({MainBrowser, Prop::Height}).value, c.wb1_height);
    EXPECT_EQ(v.at({MainBrowser, Prop::Width}).value, 17850);
    EXPECT_EQ(v.at({ScrapList, Prop::Top}).value, c.list_top);
    // ScrapList stays 1980 high in every case, and ScrapPreview starts right below it.
    EXPECT_EQ(v.at({ScrapList, Prop::Height}).value, 1980);
    EXPECT_EQ(v.at({ScrapPreview, Prop::Top}).value, c.list_top + 1980);
    EXPECT_EQ(v.at({ScrapPreview, Prop::Height}).value, c.wb2_height);
    EXPECT_EQ(v.at({StatusPane, Prop::Top}).value, c.status_top);
    EXPECT_EQ(v.at({StatusPane, Prop::Left}).value, 0);
    EXPECT_EQ(v.at({StatusPane, Prop::Width}).value, 17850);
    // The tool strip sits on the status bar's line, right-aligned so its 6615 width ends at the
    // same 17850 edge.
    EXPECT_EQ(v.at({ToolStripPane, Prop::Top}).value, c.status_top);
    EXPECT_EQ(v.at({ToolStripPane, Prop::Left}).value, 17850 - 6615);
    EXPECT_EQ(v.at({MenuPositionTool, Prop::Tooltip}).text, c.menu_position_tip);
}

INSTANTIATE_TEST_SUITE_P(
    Views, LayoutPass,
    ::testing::Values(
        ViewCase{"NormalDown", ViewMode::Normal, BarPosition::Down, 780, 900, 1300, 12000 - 2490,
                 1300, 12000 - 4490, 1300 + 12000 - 2490, "상단으로 메뉴 올리기"},
        ViewCase{"NormalUp", ViewMode::Normal, BarPosition::Up, 780, 900, 1680, 12000 - 2500, 1690,
                 12000 - 4490, 780 + 390 + 130, "하단으로 메뉴 내리기"},
        ViewCase{"WideDown", ViewMode::Wide, BarPosition::Down, 0, 120, 520, 12000 - 1720, 520,
                 12000 - 3450, 520 + 12000 - 1720, "상단으로 메뉴 올리기"},
        ViewCase{"WideUp", ViewMode::Wide, BarPosition::Up, 0, 120, 920, 12000 - 1740, 910,
                 12000 - 3450, 520, "하단으로 메뉴 내리기"}),
    [](const auto& instance) { return instance.param.name; });

// Only the last fifteen assignments are compared. They must run browser, list, preview, then
// status bar, tool strip and tooltip, even if earlier assignments come before them.
TEST(LayoutPass, AssignsInTheOrderTheWindowSetsThem) {
    const auto v = layout_main_window(18000, 12000, {}, designed());
    ASSERT_GE(v.size(), 15u);
    std::vector<std::pair<MainControl, Prop>> tail;
    for (auto it = v.end() - 15; it != v.end(); ++it) tail.emplace_back(it->control, it->prop);
    const std::vector<std::pair<MainControl, Prop>> expected{
        {MainBrowser, Prop::Top},         {MainBrowser, Prop::Height},
        {MainBrowser, Prop::Width},       {ScrapList, Prop::Top},
        {ScrapList, Prop::Height},        {ScrapList, Prop::Width},
        {ScrapPreview, Prop::Top},        {ScrapPreview, Prop::Height},
        {ScrapPreview, Prop::Width},      {StatusPane, Prop::Width},
        {StatusPane, Prop::Top},          {StatusPane, Prop::Left},
        {ToolStripPane, Prop::Top},       {ToolStripPane, Prop::Left},
        {MenuPositionTool, Prop::Tooltip}};
    EXPECT_EQ(tail, expected);
}

// Expected visibility of the three logos and the clock at one client width.
struct EdgeCase {
    const char* name;
    ViewMode view_mode;
    int width;
    bool daejabo, ohmynews, yonhap, clock;
};

class LayoutEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LayoutEdges, ShowsLogosAndClockFromTheirWidths) {
    const EdgeCase& c = GetParam();
    const auto v = final_values(
        layout_main_window(c.width, 9000, {c.view_mode, BarPosition::Down}, designed()));
    EXPECT_EQ(v.at({DaejaboPicture, Prop::Visible}).value, c.daejabo);
    EXPECT_EQ(v.at({ClockLabel, Prop::Visible}).value, c.clock);
    // The wide view is checked only for Daejabo and the clock.
    if (c.view_mode == ViewMode::Normal) {
        EXPECT_EQ(v.at({OhmynewsPicture, Prop::Visible}).value, c.ohmynews);
        EXPECT_EQ(v.at({YonhapPicture, Prop::Visible}).value, c.yonhap);
    } else {
        // The wide view leaves the two left-most logos as they are.
        EXPECT_EQ(v.count({OhmynewsPicture, Prop::Visible}), 0u);
        EXPECT_EQ(v.count({YonhapPicture, Prop::Left}), 0u);
    }
}

// Each pair sits one unit either side of a threshold. Daejabo appears at 13000 and Ohmynews by
// 15000. The clock appears at 15400 in the normal view and at 15300 in the wide one, and Yonhap
// appears by 17000.
INSTANTIATE_TEST_SUITE_P(
    Widths, LayoutEdges,
    ::testing::Values(EdgeCase{"At12999", ViewMode::Normal, 12999, false, false, false, false},
                      EdgeCase{"At13000", ViewMode::Normal, 13000, true, false, false, false},
                      EdgeCase{"At15000", ViewMode::Normal, 15000, true, true, false, false},
                      EdgeCase{"At15399", ViewMode::Normal, 15399, true, true, false, false},
                      EdgeCase{"At15400", ViewMode::Normal, 15400, true, true, false, true},
                      EdgeCase{"At17000", ViewMode::Normal, 17000, true, true, true, true},
                      EdgeCase{"WideAt15299", ViewMode::Wide, 15299, true, false, false, false},
                      EdgeCase{"WideAt15300", ViewMode::Wide, 15300, true, false, false, true}),
    [](const auto& instance) { return instance.param.name; });

// Each logo's Left is the previous control's Left minus its own width and a gap of 70. The chain
// starts from the home button at 18000 - 1200 - 200 = 16600, so Daejabo gets 16600 - 1500 - 70 =
// 15030. The clock is placed from W on its own.
TEST(LayoutPass, RightAlignsTheLogosAndTheClock) {
    const auto v = final_values(layout_main_window(18000, 9000, {}, designed()));
    EXPECT_EQ(v.at({HomeButton, Prop::Left}).value, 18000 - 1200 - 200);
    EXPECT_EQ(v.at({DaejaboPicture, Prop::Left}).value, 16600 - 1500 - 70);
    EXPECT_EQ(v.at({OhmynewsPicture, Prop::Left}).value, 15030 - 1500 - 70);
    EXPECT_EQ(v.at({YonhapPicture, Prop::Left}).value, 13460 - 1500 - 70);
    EXPECT_EQ(v.at({ClockLabel, Prop::Left}).value, 18000 - 1095 - 300);
}

// The result is Left then Top. With the bar down the pane's Top is 9000 - 3000 = 6000, so it ends
// at the given position. With the bar up it is 1300 + 390 = 1690, just below the bar.
TEST(MediaPaneController, OpensAboveABottomBarAndBelowATopBar) {
    const auto down = anchor_media_pane({ViewMode::Normal, BarPosition::Down}, 45, 9000, 390, 3000);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0], (Assignment{MediaPane, Prop::Left, 45, {}}));
    EXPECT_EQ(down[1], (Assignment{MediaPane, Prop::Top, 6000, {}}));
    const auto up = anchor_media_pane({ViewMode::Normal, BarPosition::Up}, 45, 1300, 390, 3000);
    EXPECT_EQ(up[1], (Assignment{MediaPane, Prop::Top, 1690, {}}));
}

}  // namespace
}  // namespace presslane
