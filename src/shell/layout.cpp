/*
 * Works out the main window's layout as a list of assignments of a control, a property and a value
 * or tooltip text, and moves nothing itself. layout_main_window places the category row, address
 * bar, toolbar logos, clock, browsers, scrap list and bottom bar from the window's width and
 * height, the wide and up state, and the measured pane sizes. anchor_media_pane sets the media
 * pane above or below the status bar. Both build a Plan, whose entries keep the order they were
 * set in.
 */
#include "shell/layout.h"

namespace presslane {
namespace {

using Prop = AssignmentProp;
using enum MainControl;

// Collects assignments in call order; each layout function takes its list once, at the end.
class Plan {
public:
    void set(MainControl control, Prop prop, int value) {
        out_.push_back({control, prop, value, {}});
    }
    // Visibility is stored as the value 1 or 0.
    void show(MainControl control, bool visible) { set(control, Prop::Visible, visible ? 1 : 0); }
    void tooltip(MainControl control, std::string text) {
        // A tooltip carries its text, with value 0.
        out_.push_back({control, Prop::Tooltip, 0, std::move(text)});
    }
    std::vector<Assignment<MainControl>> take() { return std::move(out_); }

private:
    std::vector<Assignment<MainControl>> out_;
};

}  // namespace

// The clock's right edge sits 300 from the window's: W 16000 with a clock 1200 wide gives 14500.
int clock_left(int width, int clock_width) { return width - clock_width - 300; }

std::vector<Assignment<MainControl>> layout_main_window(int W, int H, const LayoutState& state,
                                                        const PaneSizes& s) {
    Plan plan;
    const bool wide = state.wide();
    const bool up = state.up();

    // Category row and address bar.
    const int row_top = wide ? 0 : 780;
    for (MainControl frame : {StartPagePane, NewspapersPane, MagazinesPane, WorkingLifePane,
                              EntertainmentPane, ScrapbookPane}) {
        plan.set(frame, Prop::Top, row_top);
    }
    plan.set(AddressPane, Prop::Top, wide ? 120 : 900);
    for (MainControl frame : {StartPagePane, NewspapersPane, MagazinesPane, WorkingLifePane,
                              EntertainmentPane, ScrapbookPane}) {
        plan.set(frame, Prop::Width, W - 150);
    }

    // Partner logos, right-aligned in the toolbar.
    const int home_button_left = W - s.home_button_width - 200;
    // Logos are chained right to left with 70 between them: W 18000 with a home button 600 wide
    // gives 17200, and a logo 900 wide then starts at 16230.
    const int daejabo_left = home_button_left - s.daejabo_width - 70;
    plan.set(HomeButton, Prop::Left, home_button_left);
    plan.set(DaejaboPicture, Prop::Left, daejabo_left);
    plan.show(DaejaboPicture, W >= 13000);
    // In wide mode the other logos get no assignment at all, so they keep their last place and
    // visibility.
    if (!wide) {
        const int ohmynews_left = daejabo_left - s.ohmynews_width - 70;
        plan.set(OhmynewsPicture, Prop::Left, ohmynews_left);
        plan.show(OhmynewsPicture, W >= 15000);
        plan.set(YonhapPicture, Prop::Left, ohmynews_left - s.yonhap_width - 70);
        plan.show(YonhapPicture, W >= 17000);
    }

    // Clock.
    plan.set(ClockLabel, Prop::Left, clock_left(W, s.clock_width));
    // The clock shows from W 15300 in wide mode and from 15400 otherwise.
    plan.show(ClockLabel, W >= (wide ? 15300 : 15400));

    // Browsers, scrapbook list and bottom bar.
    const int F1T = row_top;
    const int F1H = s.pane_height;
    const int F10H = s.status_height;
    int wb1_top = 0, wb1_height = 0, list_top = 0, wb2_height = 0, status_top = 0;
    // Without up, the status bar sits right under the main browser. Not wide, not up, with H
    // 12000, a row of 600 and a status bar of 400: the browser runs from 1380 for 9500, and the
    // status bar is at 10880. With up, it sits at the row top plus the status height plus 130.
    if (!wide && !up) {
        wb1_top = F1T + F1H;
        wb1_height = H - (F10H + 2100);
        list_top = F1T + F1H;
        wb2_height = H - 4490;
        status_top = wb1_top + wb1_height;
    } else if (!wide && up) {
        wb1_top = 1680;
        wb1_height = H - 2500;
        list_top = F1T + F1H + F10H;
        wb2_height = H - 4490;
        status_top = F1T + F10H + 130;
    } else if (wide && !up) {
        wb1_top = F1T + F1H;
        wb1_height = H - (F1H + 1200);
        list_top = F1T + F1H;
        wb2_height = H - 3450;
        status_top = wb1_top + wb1_height;
    } else {
        wb1_top = F1T + F1H + 400;
        wb1_height = H - (F1H + 1220);
        list_top = F1T + F1H + F10H;
        wb2_height = H - 3450;
        status_top = F1T + F10H + 130;
    }
    // The scrap list has a fixed height, and the preview starts right below it.
    constexpr int kListHeight = 1980;
    plan.set(MainBrowser, Prop::Top, wb1_top);
    plan.set(MainBrowser, Prop::Height, wb1_height);
    plan.set(MainBrowser, Prop::Width, W - 150);
    plan.set(ScrapList, Prop::Top, list_top);
    plan.set(ScrapList, Prop::Height, kListHeight);
    plan.set(ScrapList, Prop::Width, W - 150);
    plan.set(ScrapPreview, Prop::Top, list_top + kListHeight);
    plan.set(ScrapPreview, Prop::Height, wb2_height);
    plan.set(ScrapPreview, Prop::Width, W - 150);
    plan.set(StatusPane, Prop::Width, W - 150);
    plan.set(StatusPane, Prop::Top, status_top);
    plan.set(StatusPane, Prop::Left, 0);
    plan.set(ToolStripPane, Prop::Top, status_top);
    // The tool strip is right-aligned to the status bar's right edge at W - 150.
    plan.set(ToolStripPane, Prop::Left, 0 + (W - 150) - s.tool_strip_width);
    // The tooltip offers the opposite of the current menu position.
    plan.tooltip(MenuPositionTool, up ? "하단으로 메뉴 내리기" : "상단으로 메뉴 올리기");
    return plan.take();
}

std::vector<Assignment<MainControl>> anchor_media_pane(const LayoutState& state,
                                                       int media_button_left, int status_top,
                                                       int status_height, int media_pane_height) {
    Plan plan;
    plan.set(MediaPane, Prop::Left, media_button_left);
    // With up, the pane hangs below the status bar; otherwise it ends at its top. A status bar at
    // 10880 with a pane 3000 high puts the pane at 7880.
    plan.set(MediaPane, Prop::Top,
             state.up() ? status_top + status_height : status_top - media_pane_height);
    return plan.take();
}

}  // namespace presslane
