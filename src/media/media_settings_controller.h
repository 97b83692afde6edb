#pragma once

#include <filesystem>
#include <string>

#include "media/media_settings_controls.h"

namespace presslane {

class Browser;
class Clock;
class Control;
class Dialogs;
class EventPump;
class ItemList;
class MediaPlayer;
class Screen;

// The media settings window: the user's channel book, adding, selecting, playing and deleting
// channels, the help buttons and the two discussion boards. Playing shows the main
// window's media pane and tells the channel in its status label.
class MediaSettingsController {
public:
    struct Ports {
        Dialogs& dialogs;
        EventPump& pump;
        Clock& clock;
        ItemList& channel_items;  // the recorded channels' list
        Browser& upper_board;     // this window's two discussion boards
        Browser& lower_board;
        Browser& main_browser;  // the main window's browser
        MediaPlayer& player;    // the main window's player
        Control& media_pane;    // the main window's media pane
        Control& status_label;  // the main window's status label
        Screen& screen;         // the window is centred across it
    };
    struct Addresses {
        std::string placeholder;  // shown in both boards while the window opens
        std::string upper_board;
        std::string lower_board;
        std::string broadcaster_search;
    };

    MediaSettingsController(Controls<MediaSettingsControl> controls, Ports ports,
                            std::filesystem::path app_folder, Addresses addresses);

    // Lists the channels and loads the boards as the window opens.
    void load();
    // Gives the focus to the upper board on the window's first activation only.
    void activate();
    void list_channels();
    void show_boards();

    void add();                    // adds the typed channel to the book; always clears the boxes
    void select_channel();         // a channel chosen in the list: shows its address
    void delete_channel();         // deletes every channel of the chosen name
    void play_typed();             // plays the typed address
    void play_chosen();            // plays the chosen channel's (possibly edited) address
    void find_addresses();         // tells where stream addresses are found
    void show_broadcasters();      // searches the broadcasters in the main browser
    void get_verified_channels();  // says the verified channels are not offered

    const std::string& selected_address() const { return selected_address_; }

private:
    void reset_boxes();
    void play(const std::string& address, const std::string& status);

    Controls<MediaSettingsControl> controls_;
    Ports ports_;
    std::filesystem::path folder_;
    Addresses addresses_;
    std::string selected_name_;
    std::string selected_address_;
    bool board_focused_ = false;
};

}  // namespace presslane
