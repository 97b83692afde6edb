/*
 * Runs the media settings window. It lists the user's channel book, adds and deletes channels,
 * remembers a selected channel, plays a typed or chosen address in the main window's player and
 * loads two discussion boards. Each action opens the channel file under the app folder anew. After
 * an add or a successful-path delete, reset_boxes lists the channels again and empties the boxes.
 * selected_name_ and selected_address_ are written only by select_channel and read only by
 * play_chosen.
 */
#include "media/media_settings_controller.h"

#include "browse/browser.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/wait.h"
#include "common/channel_book.h"
#include "common/item_list.h"
#include "media/media_player.h"
#include "common/record_files.h"
#include "common/screen.h"

namespace presslane {

MediaSettingsController::MediaSettingsController(Controls<MediaSettingsControl> controls,
                                                 Ports ports, std::filesystem::path app_folder,
                                                 Addresses addresses)
    : controls_(controls),
      ports_(ports),
      folder_(std::move(app_folder)),
      addresses_(std::move(addresses)) {}

void MediaSettingsController::load() {
    ports_.pump.process_pending();
    // Both boards show the placeholder first; show_boards, later in this same call, points them at
    // their real pages.
    ports_.upper_board.navigate(addresses_.placeholder);
    ports_.lower_board.navigate(addresses_.placeholder);
    list_channels();
    show_boards();
}

void MediaSettingsController::activate() {
    // The board takes the focus when the window opens. Later activations, such as the return from
    // each of this window's message boxes, leave the focus where the user had it.
    if (board_focused_) return;
    board_focused_ = true;
    ports_.upper_board.set_focus();
}

void MediaSettingsController::list_channels() {
    ports_.channel_items.clear();
    ports_.channel_items.add_items(ChannelBook(folder_ / record_files::kChannels).names());
}

void MediaSettingsController::show_boards() {
    controls_[MediaSettingsControl::BoardsPane].set_visible(true);
    ports_.upper_board.navigate(addresses_.upper_board);
    ports_.lower_board.navigate(addresses_.lower_board);
    Control& window = controls_[MediaSettingsControl::MediaSettingsDialog];
    // The window is widened first so that the centring below uses the new width. For example, a
    // screen width of 19200 gives left 9600 - 5610 = 3990.
    window.set_width(11220);
    window.set_left(ports_.screen.screen_size().width / 2 - window.width() / 2);
}

void MediaSettingsController::reset_boxes() {
    list_channels();
    controls_[MediaSettingsControl::ChosenAddressBox].set_caption("");
    controls_[MediaSettingsControl::ChosenAddressBox].set_visible(false);
    controls_[MediaSettingsControl::NameBox].set_caption("");
    controls_[MediaSettingsControl::AddressBox].set_caption("");
}

void MediaSettingsController::add() {
    const std::string name = controls_[MediaSettingsControl::NameBox].caption();
    const std::string address = controls_[MediaSettingsControl::AddressBox].caption();
    // The name is checked first, then the address, then the write, and only one message is shown.
    // reset_boxes runs on every path, so typed text is cleared even when nothing was saved.
    if (name.empty()) {
        ports_.dialogs.message("방송국 이름을 입력해주세요", "알림");
    } else if (address.empty()) {
        ports_.dialogs.message("저장될 방송국 주소를 입력해주세요", "알림");
    } else if (ChannelBook(folder_ / record_files::kChannels)
                   .add(ports_.clock.date_text(), name, address)) {
        ports_.dialogs.message(name + " 주소를 나만의 라디오 방송국에 저장하였습니다", "saved");
    } else {
        ports_.dialogs.message(kSaveFailedText, kFileErrorTitle);
    }
    reset_boxes();
}

void MediaSettingsController::select_channel() {
    const std::string chosen = controls_[MediaSettingsControl::ChannelChoice].caption();
    // If several records share the chosen name, the last one's address is kept. If none match, the
    // earlier selection and the address box stay as they were.
    for (const auto& record : ChannelBook(folder_ / record_files::kChannels).matching(chosen)) {
        selected_name_ = chosen;
        selected_address_ = record.address;
        controls_[MediaSettingsControl::ChosenAddressBox].set_visible(true);
        controls_[MediaSettingsControl::ChosenAddressBox].set_caption(selected_address_);
    }
}

void MediaSettingsController::delete_channel() {
    const ChannelBook book(folder_ / record_files::kChannels);
    // The scratch removal runs before the empty-choice check, so it happens even when nothing is
    // chosen.
    book.remove_scratch();
    const std::string chosen = controls_[MediaSettingsControl::ChannelChoice].caption();
    // An empty choice returns early, and the boxes keep their contents.
    if (chosen.empty()) {
        ports_.dialogs.message("삭제할 라디오 방송국을 선택해주세요", "알림");
        return;
    }
    if (book.remove(chosen)) {
        ports_.dialogs.message(chosen + " 을 삭제 하였습니다", "결과");
    } else {
        ports_.dialogs.message(kDeleteFailedText, kFileErrorTitle);
    }
    reset_boxes();
}

void MediaSettingsController::play(const std::string& address, const std::string& status) {
    // The pane is made visible before the player gets the address, and the status text is set
    // last.
    ports_.media_pane.set_visible(true);
    ports_.player.set_FileName(address);
    ports_.status_label.set_caption(status);
}

void MediaSettingsController::play_typed() {
    const std::string address = controls_[MediaSettingsControl::AddressBox].caption();
    // Only emptiness is checked; any other text goes to the player as typed.
    if (address.empty()) {
        ports_.dialogs.message("라디오 방송 주소가 잘못되었습니다. 다시 입력해주세요.", "에러");
        return;
    }
    play(address, "Radio Media.. ON! ");
}

void MediaSettingsController::play_chosen() {
    // The check looks at the stored selection, but the address played is the current text of the
    // box.
    if (selected_address_.empty()) {
        ports_.dialogs.message(
            "라디오 방송 주소가 잘못되었습니다. 저장된 주소를 다시 확인해주세요.", "에러");
        return;
    }
    // The user may have edited the shown address since the selection; that text is played.
    play(controls_[MediaSettingsControl::ChosenAddressBox].caption(), selected_name_ + ".. ON! ");
}

void MediaSettingsController::find_addresses() {
    ports_.dialogs.message(
        "검색엔진에서 [방송URL]로 검색하시면 공개된 많은 주소들을 구하실 수 있습니다", "알림");
}

void MediaSettingsController::show_broadcasters() {
    ports_.pump.process_pending();
    // Pending events are handled, then the code waits 0.3 seconds on the clock before the main
    // browser navigates.
    wait_seconds(0.3f, ports_.pump, ports_.clock);
    ports_.main_browser.navigate(addresses_.broadcaster_search);
}

void MediaSettingsController::get_verified_channels() {
    ports_.dialogs.message(
        "죄송합니다\r\n\r\n당분간 마케팅 계약이 성립된 방송사들을 중심으로 채널을 공유하도록 "
        "하겠습니다",
        "현재 이 기능은 제공되지 않습니다");
}

}  // namespace presslane
