/*
 * Drives the main window's media pane: it fills the channel list at start-up, auto-plays a
 * recorded channel, plays the channel chosen in the list and moves the pane by drag and drop.
 * Every call reads the channel files under the app folder anew. The Drag port starts and ends a
 * drag, and the drop handlers then use the grab offset recorded at mouse-down. load_verified_radio
 * clears the list and load_my_radio only appends to it, so the start-up order in the header
 * matters.
 */
#include "media/media_pane_controller.h"

#include <cmath>

#include "browse/browser.h"
#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/channel_book.h"
#include "common/item_list.h"
#include "media/media_player.h"
#include "media/verified_list.h"
#include "common/record_file.h"
#include "common/record_files.h"
#include "common/sliced_pump.h"

namespace presslane {
namespace {

// Appended between the verified names and the user's own names, so the list shows where one group
// ends and the next begins.
constexpr const char* kSeparator = "------------";

}  // namespace

MediaPaneController::MediaPaneController(const MainControls& controls, Ports ports,
                                         std::filesystem::path app_folder, Addresses addresses,
                                         Drag& drag, Window& window)
    : controls_(controls),
      ports_(ports),
      folder_(std::move(app_folder)),
      addresses_(std::move(addresses)),
      drag_(drag),
      window_(window) {}

void MediaPaneController::show_pane() { controls_[MainControl::MediaPane].set_visible(true); }

void MediaPaneController::set_status(const std::string& text) {
    controls_[MainControl::StatusLabel].set_caption(text);
}

void MediaPaneController::load_verified_radio() {
    // The verified file is refreshed through the network port first; only after that is the list
    // cleared and rebuilt from the file on disk.
    refresh_verified_list(ports_.inet, ports_.pump, addresses_.verified_list,
                          folder_ / record_files::kVerifiedChannels);
    ports_.channel_items.clear();
    const ChannelBook verified(folder_ / record_files::kVerifiedChannels);
    ports_.channel_items.add_items(verified.names_until_blank(ports_.pump));
}

void MediaPaneController::load_my_radio() {
    // Nothing is cleared here: the separator and the user's names go after whatever
    // load_verified_radio put in the list.
    ports_.pump.process_pending();
    ports_.channel_items.add_item(kSeparator);
    const ChannelBook book(folder_ / record_files::kChannels);
    ports_.channel_items.add_items(book.names_until_blank(ports_.pump));
}

void MediaPaneController::radio_on() {
    ports_.pump.process_pending();
    // Only the first line of the auto-play file is read. The choice box shows it even when it is
    // empty, and an empty name plays nothing.
    const std::string name = RecordFile(folder_ / record_files::kAutoPlayChannel).first_line();
    controls_[MainControl::ChannelChoice].set_caption(name);
    if (name.empty()) return;
    // Only the user's own book is searched: the verified list changes with every start.
    for (const auto& record : ChannelBook(folder_ / record_files::kChannels).matching(name)) {
        // Each record with the name is played in turn, so when the name appears more than once the
        // last record's address is the one left in the player.
        show_pane();
        ports_.player.set_FileName(record.address);
        set_status("Media ON.. ( " + record.name + " )");
    }
}

void MediaPaneController::play_chosen_channel() {
    // Both books are searched for the chosen name. The verified book goes second, so a name found
    // in both ends up playing the verified address.
    play_my_radio();
    play_verified_radio();
}

void MediaPaneController::play_from(const char* file_name) {
    ports_.pump.process_pending();
    const std::string chosen = controls_[MainControl::ChannelChoice].caption();
    // The sliced pump lets events run at intervals during the scan, so a long book does not freeze
    // the window.
    SlicedPump slices(ports_.pump);
    for (const auto& line : ChannelBook(folder_ / file_name).lines()) {
        if (slices.due()) slices.run();
        // Blank lines are skipped and the scan goes on to the end of the file.
        if (is_blank_line(line)) continue;
        const ChannelRecord channel = ChannelRecord::parse(line);
        if (channel.name != chosen) continue;
        ports_.main_browser.set_focus();
        show_pane();
        ports_.player.set_FileName(channel.address);
        set_status("media ON... " + channel.name);
    }
    // These two player settings are switched off after every scan, even when no channel matched.
    ports_.player.set_EnablePositionControls(false);
    ports_.player.set_EnableTracker(false);
}

void MediaPaneController::play_my_radio() { play_from(record_files::kChannels); }

void MediaPaneController::play_verified_radio() {
    play_from(record_files::kVerifiedChannels);
    ports_.main_browser.set_focus();
}

void MediaPaneController::player_mouse_down(int button, int, float x, float y) {
    if (button == MediaPlayer::kLeftButton) {
        // The offsets are kept for the drop handlers. For example, a press at x=100, y=1000 in
        // Normal view stores 140 and 34; in any other view y is reduced by 200 instead.
        grab_x_ = x + 40;
        grab_y_ = window_.view_mode() == ViewMode::Normal ? y - 966 : y - 200;
        drag_.begin_drag();
    } else if (button == MediaPlayer::kRightButton) {
        const MediaPlayer& p = ports_.player;
        ports_.dialogs.message(
            "클립 :  " + p.GetMediaInfoString(MediaPlayer::kClipTitle) +
                "\r\n\r\n만든이 :  " + p.GetMediaInfoString(MediaPlayer::kClipAuthor) +
                "\r\n\r\n저작권 :  " + p.GetMediaInfoString(MediaPlayer::kClipCopyright),
            "방송정보");
    }
}

// A mouse-up only ends the drag; the Drag port decides where the drop landed and calls one of the
// drop handlers.
void MediaPaneController::player_mouse_up(int, int, float, float) { drag_.end_drag(); }

void MediaPaneController::toggle_full_screen() {
    MediaPlayer& p = ports_.player;
    // Leaving full screen sets three sizes in turn and ends on fit-to-size; entering it is a
    // single call.
    if (p.DisplaySize() == MediaPlayer::kFullScreen) {
        p.set_DisplaySize(MediaPlayer::kHalfSize);
        p.set_DisplaySize(MediaPlayer::kDefaultSize);
        p.set_DisplaySize(MediaPlayer::kFitToSize);
    } else {
        p.set_DisplaySize(MediaPlayer::kFullScreen);
    }
}

void MediaPaneController::drop_on_pane(float x, float y) {
    Control& pane = controls_[MainControl::MediaPane];
    // x is in the pane's own coordinates, so the pane's position plus x minus the grab offset
    // gives the new left. For example, left 1000, x 500 and grab_x 140 give 1360. Only the left
    // edge is clamped at 0.
    float left = static_cast<float>(pane.left()) + x - grab_x_;
    if (left < 0) left = 0;
    const float top = static_cast<float>(pane.top()) + y - grab_y_;
    pane.set_left(static_cast<int>(std::lround(left)));
    pane.set_top(static_cast<int>(std::lround(top)));
}

void MediaPaneController::drop_on_browser(float x, float y) {
    Control& pane = controls_[MainControl::MediaPane];
    // The drop point in browser coordinates minus the grab offset becomes the pane's position,
    // with no clamp on either edge. For example, x 3000 and grab_x 140 give left 2860.
    pane.set_left(static_cast<int>(std::lround(x - grab_x_)));
    pane.set_top(static_cast<int>(std::lround(y - grab_y_)));
}

void MediaPaneController::hide_pane() { controls_[MainControl::MediaPane].set_visible(false); }

void MediaPaneController::show_radio_guide() {
    ports_.main_browser.navigate(addresses_.radio_guide);
}

void MediaPaneController::open_media_settings() { window_.open_media_window(); }
void MediaPaneController::open_settings() { window_.open_settings(); }

}  // namespace presslane
