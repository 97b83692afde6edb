#pragma once

#include <filesystem>
#include <string>

#include "browse/main_controls.h"
#include "browse/view_mode.h"

namespace presslane {

class Browser;
class Dialogs;
class EventPump;
class Inet;
class ItemList;
class MediaPlayer;

// The media pane of the main window: its channel list, the player and the player's mouse
// handling (dragging the pane, full screen, clip information), auto-play at start-up and the
// pane's buttons. It reaches the pane, its channel list and the status label through the main
// window's controls.
class MediaPaneController {
public:
    struct Ports {
        Dialogs& dialogs;
        EventPump& pump;
        Inet& inet;
        MediaPlayer& player;
        ItemList& channel_items;  // the channel list's items
        Browser& main_browser;
    };
    struct Addresses {
        std::string verified_list;
        std::string radio_guide;
    };
    // The pane's widget: a manual drag of the pane starts, and ends by dropping the pane under
    // the pointer.
    struct Drag {
        virtual void begin_drag() = 0;
        virtual void end_drag() = 0;

    protected:
        ~Drag() = default;
    };
    // The rest of the main window: its view and the windows the pane's buttons open.
    struct Window {
        virtual ViewMode view_mode() const = 0;
        virtual void open_media_window() = 0;  // the media settings window, modal
        virtual void open_settings() = 0;      // the settings dialog, modal

    protected:
        ~Window() = default;
    };

    MediaPaneController(const MainControls& controls, Ports ports, std::filesystem::path app_folder,
                        Addresses addresses, Drag& drag, Window& window);

    // Start-up steps, in this order.
    void load_verified_radio();
    void load_my_radio();
    void radio_on();

    // A channel chosen in the list plays from the user's book, then from the verified list.
    void play_chosen_channel();
    void play_my_radio();
    void play_verified_radio();

    // A left press on the player starts dragging the pane, a right press tells the clip.
    void player_mouse_down(int button, int shift, float x, float y);
    void player_mouse_up(int button, int shift, float x, float y);
    void toggle_full_screen();  // a double click on the player
    // A drop of the dragged pane, X and Y in the target's own coordinates (twips).
    void drop_on_pane(float x, float y);
    void drop_on_browser(float x, float y);  // the main browser

    void hide_pane();
    void show_radio_guide();
    void open_media_settings();  // the pane's 설정, the bottom bar and the media menu
    void open_settings();        // the bottom bar and the media menu

    float grab_x() const { return grab_x_; }
    float grab_y() const { return grab_y_; }

private:
    void play_from(const char* file_name);
    void show_pane();
    void set_status(const std::string& text);

    const MainControls& controls_;
    Ports ports_;
    std::filesystem::path folder_;
    Addresses addresses_;
    Drag& drag_;
    Window& window_;
    float grab_x_ = 0;
    float grab_y_ = 0;
};

}  // namespace presslane
