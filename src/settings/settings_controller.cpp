/*
 * Drives the settings dialog through the controls and ports it is given. load fills the boxes from
 * the settings file, the channel book, the auto-play record and the start-up entry. The start-page
 * buttons only rewrite the start page box, and nothing reaches the disk until save_settings runs
 * from ok or apply. The auto-start box acts on the entry at once. unload writes the auto-play
 * choice and runs once, however many times it is called.
 */
#include "settings/settings_controller.h"

#include "browse/browser.h"
#include "common/channel_book.h"
#include "common/check_box.h"
#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/item_list.h"
#include "common/record_file.h"
#include "common/record_files.h"
#include "common/screen.h"
#include "common/settings_record.h"
#include "settings/auto_start.h"

namespace presslane {

// Ports holds references, so every object it names must outlive the controller.
SettingsController::SettingsController(Controls<SettingsControl> controls, Ports ports,
                                       Addresses addresses, std::filesystem::path app_folder,
                                       std::string program_path, std::function<void()> close)
    : controls_(controls),
      ports_(ports),
      addresses_(std::move(addresses)),
      folder_(std::move(app_folder)),
      program_path_(std::move(program_path)),
      close_(std::move(close)) {}

void SettingsController::load() {
    const SettingsRecord settings = SettingsFile(folder_).read();
    // An empty first line (or no file) leaves the boxes as they are.
    if (!settings.start_page.empty() || settings.popups) {
        controls_[SettingsControl::StartPageBox].set_caption(settings.start_page);
        ports_.popup_check.set_checked(settings.popups_checked());
    }

    // The tooltip joins the shown page's name with kCurrentPageTip, while use_current_page takes
    // the page's URL instead.
    controls_[SettingsControl::CurrentPageButton].set_tooltip(ports_.main_browser.location_name() +
                                                              kCurrentPageTip);

    load_channel_names();

    controls_[SettingsControl::AutoPlayChoice].set_caption(
        RecordFile(folder_ / record_files::kAutoPlayChannel).first_line());

    // An entry left by an older copy of the program (or one in another folder) is repaired here:
    // turning the box on runs its action, which writes the running program's path.
    const bool registered = !read_key(AutoStart::kValuePath).empty();
    // Any non-empty answer from the start-up key counts as registered.
    ports_.auto_start_check.set_checked(registered);
    // With no entry nothing is called, so opening the dialog never creates or removes an entry.
    if (registered) follow_auto_start_check();
}

void SettingsController::load_channel_names() {
    // The list is cleared first, so loading the names again does not list them twice.
    ports_.channel_items.clear();
    ports_.channel_items.add_items(ChannelBook(folder_ / record_files::kChannels).names());
}

std::string SettingsController::read_key(const std::string& path) {
    return ports_.auto_start.ReadKey(path);
}

void SettingsController::set_start_page(const std::string& address) {
    controls_[SettingsControl::StartPageBox].set_caption(address);
}

void SettingsController::use_home_page() { set_start_page(addresses_.home_page); }

void SettingsController::use_newspaper_shop() { set_start_page(addresses_.newspaper_shop); }

void SettingsController::use_newsstand() { set_start_page(addresses_.newsstand); }

void SettingsController::use_blank_page() { set_start_page(kBlankPage); }

void SettingsController::use_current_page() { set_start_page(ports_.main_browser.location_url()); }

bool SettingsController::save_settings() {
    // The record is two fields: the start page text, then "1" for a checked popup box or "0"
    // otherwise, e.g. {text, "1"}.
    if (SettingsFile(folder_).write({controls_[SettingsControl::StartPageBox].caption(),
                                     ports_.popup_check.checked() ? "1" : "0"})) {
        return true;
    }
    // ok keeps the dialog open on this false; apply ignores it, so the user sees only this
    // message.
    ports_.dialogs.message(kSaveFailedText, kFileErrorTitle);
    return false;
}

void SettingsController::ok() {
    // The dialog stays open after a failure, so the choices can be saved again or dropped.
    if (save_settings() && close_) close_();
}

void SettingsController::cancel() {
    // Nothing about the start page is written, but the channel choice is still saved when the
    // window's close runs unload.
    if (close_) close_();
}

void SettingsController::apply() { save_settings(); }

void SettingsController::follow_auto_start_check() {
    // Checked registers kValueName with program_path_, unchecked removes it, whatever the entry
    // held before.
    if (ports_.auto_start_check.checked()) {
        ports_.auto_start.register_program(AutoStart::kValueName, program_path_);
    } else {
        ports_.auto_start.unregister_program(AutoStart::kValueName);
    }
}

void SettingsController::reset_window_size() {
    // Events already queued are handled before the file is removed and the window is moved.
    ports_.pump.process_pending();
    // Without this file, the next start gets geometry::restore's default for an empty line rather
    // than the old frame.
    RecordFile(folder_ / record_files::kGeometry).remove();
    // The height a maximised window gets is the work area's; the dialog is not maximised to
    // learn it, so nothing flickers on the screen.
    const int maximised_height = ports_.screen.work_area().height;
    Control& main = ports_.main_window;
    main.set_width(kResetWidth);
    // The window is right-aligned on the screen: on a screen 19200 wide it gets left 5000 and
    // width 14200, and with a work area 15000 high its height is 14500.
    main.set_left(ports_.screen.screen_size().width - kResetWidth);
    main.set_top(0);
    main.set_height(maximised_height - kResetHeightMargin);
    ports_.dialogs.message("프레스레인 기본설정 크기로 설정되었습니다", "결과");
}

void SettingsController::show_help() { controls_[SettingsControl::HelpPicture].set_visible(true); }

void SettingsController::hide_help() { controls_[SettingsControl::HelpPicture].set_visible(false); }

void SettingsController::download_verified_channels() {
    // Only a message is shown; no channels are fetched and the channel list is left as it was.
    ports_.dialogs.message(
        "죄송합니다\r\n\r\n당분간 마케팅 계약이 성립된 방송사들을 중심으로 채널을 공유하도록 "
        "하겠습니다",
        "현재 이 기능은 제공되지 않습니다");
}

void SettingsController::unload() {
    // The flag makes a second close by another route write nothing.
    if (unloaded_) return;
    unloaded_ = true;
    // The file is replaced by one line holding the choice's caption as its only field.
    RecordFile(folder_ / record_files::kAutoPlayChannel)
        .rewrite({{controls_[SettingsControl::AutoPlayChoice].caption()}});
}

}  // namespace presslane
