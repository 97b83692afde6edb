#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bookmarks/bookmark_file.h"
#include "bookmarks/bookmarks_controls.h"

namespace presslane {

class Browser;
class Dialogs;
class EventPump;
class ListBox;

// The bookmarks window; its list of bookmarks is a list box. Whenever the window closes, by any
// route, the file is rewritten without the bookmarks deleted in the window.
class BookmarksController {
public:
    struct Hooks {
        std::function<void()> focus_address;  // gives the address box the focus
        // Switches the main window to its browsing view (the scrapbook left, the catalogue shown).
        std::function<void()> show_browsing_view;
        std::function<void()> load_bookmark_titles;
        std::function<void()> close;  // asks the window to close: runs unload()
    };

    BookmarksController(Controls<BookmarksControl> controls, ListBox& list, Browser& main,
                        Dialogs& dialogs, EventPump& pump, const std::filesystem::path& app_folder,
                        Hooks hooks);

    // Focuses the address box and lists the bookmarks, letting events run while it reads.
    void activate();
    void add();              // adds the typed bookmark and closes
    void cancel();           // closes
    void open_address();     // opens the typed address in the main browser
    void delete_selected();  // deletes the selected bookmark from the list
    void delete_all();       // deletes every bookmark, file and list
    void open_selected();    // opens the selected bookmark in the main browser
    void hide_picture();     // the pointer moved over the picture
    // Runs once, on the first close by any route.
    void unload();

private:
    void open_in_main(const std::string& address);
    void call(const std::function<void()>& hook);

    Controls<BookmarksControl> controls_;
    ListBox& list_;
    Browser& main_;
    Dialogs& dialogs_;
    EventPump& pump_;
    BookmarkFile file_;
    Hooks hooks_;
    // The list texts deleted with delete_selected() since the list was read.
    std::vector<std::string> deleted_;
    // Bumped by each start of the list's loading and by deleting every bookmark, which ends a
    // loading still running.
    unsigned loads_ = 0;
    bool unloaded_ = false;
};

}  // namespace presslane
