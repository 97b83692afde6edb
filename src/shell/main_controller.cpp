/*
 * Drives the main window through its control set: load resets both layout states, restores the
 * saved geometry, shows the window and runs the feature steps. unload runs the close sequence
 * once, guarded by closing_. The layout pass reads pane sizes from the controls, hands them with
 * state_ to the free layout functions, and applies the assignments those return. toggle_view and
 * toggle_menu_position flip one field of state_ and lay the window out again; anchor_media_pane
 * and install_menu also read state_.
 */
#include "shell/main_controller.h"

#include "browse/menu_anchor.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/shell.h"
#include "shell/geometry.h"
#include "common/screen.h"

namespace presslane {

// Members are initialised in declaration order, so folder_ already holds the moved path when host_
// is built from it. host_ also receives this controller as its window.
MainController::MainController(BrowserHost::Browsers browsers, const MainControls& controls,
                               const CatalogueControls& catalogue, ProgressBar& progress,
                               Ports ports, std::filesystem::path app_folder,
                               BrowserHost::Addresses addresses, Peers peers)
    : controls_(controls),
      catalogue_(catalogue),
      ports_(ports),
      folder_(std::move(app_folder)),
      peers_(peers),
      browsers_(browsers),
      host_(browsers, controls, progress, ports.dialogs, ports.pump, folder_, std::move(addresses),
            *this, peers.popups, peers.articles) {}

// Calls one const getter, such as width or top, on the control with this id through a member
// pointer, so one helper serves every read in the layout code.
int MainController::read(MainControl control, int (Control::*property)() const) const {
    return (controls_[control].*property)();
}

void MainController::maximise_window() { peers_.frame.maximise_window(); }

void MainController::load() {
    ports_.pump.process_pending();
    peers_.steps.add_tray_icon();
    // Neither layout state is read from storage: both are reset here, before call_width anchors
    // the media pane from them.
    state_.menu_position = BarPosition::Down;
    host_.set_scrap_view(false);
    browsers_.main_browser.navigate("about: blank");
    browsers_.scrap_preview.navigate("about: blank");
    Control& pane = controls_[MainControl::MediaPane];
    pane.set_left(read(MainControl::MediaChannelButton, &Control::left));
    // The pane starts just under the bottom bar: a bar at top 11875 and 390 high puts it at 12265.
    // call_width then anchors it again from state_.
    pane.set_top(read(MainControl::StatusPane, &Control::top) +
                 read(MainControl::StatusPane, &Control::height));
    state_.view_mode = ViewMode::Normal;
    host_.load_start_page();
    // The geometry is restored before show_window, so the window appears at its saved size.
    call_width();
    peers_.frame.show_window();
    peers_.steps.load_bookmark_titles();
    peers_.steps.load_verified_radio();
    peers_.steps.load_my_radio();
    peers_.steps.radio_on();
    // The pane has only been positioned; it stays hidden until it is asked for.
    pane.set_visible(false);
}

void MainController::activate() { peers_.steps.version_check(); }

void MainController::unload() {
    // A close request arriving while the sequence runs (it lets events run in save_width) must
    // not start it again.
    if (closing_) return;
    // Set before any step, so a second close that arrives while save_width lets events run returns
    // at the guard.
    closing_ = true;
    save_width();
    peers_.steps.remove_tray_icon();
    peers_.frame.close_program_windows();
    peers_.steps.close_stores();
    // Comes last, after the stores are closed, because the process ends here.
    ports_.shell.end_process();
}

void MainController::resize() { layout_main_window(); }

void MainController::tick_clock() {
    controls_[MainControl::ClockLabel].set_caption(ports_.clock.time_text());
}

void MainController::exit_program() {
    // Answering no leaves the program running; close_window leads to unload.
    if (!ports_.dialogs.ask_yes_no("프레스레인를 완전히 종료하시겠습니까?", "종료확인")) return;
    ports_.pump.process_pending();
    peers_.frame.close_window();
}

void MainController::call_width() {
    ports_.pump.process_pending();
    const std::string line = geometry::read_saved(folder_);
    // The rectangle is written to all four edges of the window. The media pane is then anchored
    // from the button and the bottom bar as they now stand.
    const Rect r = geometry::restore(line, ports_.screen.work_area(), ports_.screen.screen_size());
    Control& form = controls_[MainControl::MainWindow];
    form.set_left(r.left);
    form.set_top(r.top);
    form.set_width(r.width);
    form.set_height(r.height);
    anchor_media_pane();
}

void MainController::save_width() {
    ports_.pump.process_pending();
    const Control& form = controls_[MainControl::MainWindow];
    // Saves whatever frame the window has at this moment, maximised or not.
    const Rect frame{form.left(), form.top(), form.width(), form.height()};
    geometry::save(folder_, frame);
}

void MainController::install_menu() {
    install_menus(catalogue_, !state_.wide());
    Control& clock = controls_[MainControl::ClockLabel];
    // The clock is placed again from the window's current width and its own width.
    clock.set_left(clock_left(read(MainControl::MainWindow, &Control::width), clock.width()));
}

void MainController::layout_main_window() {
    ports_.pump.process_pending();
    // Every field's default is overwritten by a read from the controls. The assignments are
    // applied in the order the layout pass makes them.
    PaneSizes sizes;
    sizes.home_button_width = read(MainControl::HomeButton, &Control::width);
    sizes.daejabo_width = read(MainControl::DaejaboPicture, &Control::width);
    sizes.ohmynews_width = read(MainControl::OhmynewsPicture, &Control::width);
    sizes.yonhap_width = read(MainControl::YonhapPicture, &Control::width);
    sizes.clock_width = read(MainControl::ClockLabel, &Control::width);
    sizes.pane_height = read(MainControl::StartPagePane, &Control::height);
    sizes.status_height = read(MainControl::StatusPane, &Control::height);
    sizes.tool_strip_width = read(MainControl::ToolStripPane, &Control::width);
    apply_assignments(presslane::layout_main_window(read(MainControl::MainWindow, &Control::width),
                                                    read(MainControl::MainWindow, &Control::height),
                                                    state_, sizes),
                      controls_);
}

void MainController::toggle_view() {
    // Flips the view mode and lays the window out again at once.
    state_.view_mode = state_.wide() ? ViewMode::Normal : ViewMode::Wide;
    layout_main_window();
}

void MainController::toggle_menu_position() {
    // Flips the bar's position and lays the window out again, so the panes follow the bar.
    state_.menu_position = state_.up() ? BarPosition::Down : BarPosition::Up;
    layout_main_window();
}

void MainController::anchor_media_pane() {
    // state_.up() decides whether the pane opens below or above the bottom bar.
    apply_assignments(
        presslane::anchor_media_pane(state_, read(MainControl::MediaChannelButton, &Control::left),
                                     read(MainControl::StatusPane, &Control::top),
                                     read(MainControl::StatusPane, &Control::height),
                                     read(MainControl::MediaPane, &Control::height)),
        controls_);
}

}  // namespace presslane
