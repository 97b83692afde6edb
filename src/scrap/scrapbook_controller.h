#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scrap/scrap_keep.h"
#include "scrap/scrapbook_file.h"

namespace presslane {

class Browser;
class Dialogs;
class EventPump;
class ListView;

// The scrapbook pane of the main window: the scrap list, its preview browser and the buttons of
// the scrapbook pane's bar. The list mirrors the file as of the last reload.
class ScrapbookController {
public:
    ScrapbookController(ListView& list, Browser& preview, Dialogs& dialogs, EventPump& pump,
                        const std::filesystem::path& app_folder);

    // Reloads the list, then opens the first scrap.
    void read_again();
    void delete_selected();
    void show_backup_notice();
    // Deletes every scrap.
    void delete_all();
    // A double click in the list opens the scrap.
    void open_selected();

    // What is kept of the scraps: how the pane searches them and shows a kept page.
    struct Kept {
        // The scraps whose title or kept text holds the words, best first.
        std::function<std::vector<ScrapRow>(const std::string& words)> search;
        // Shows a kept page in the preview, as a local page that runs no scripts.
        std::function<void(const std::filesystem::path& snapshot)> show;
    };
    void set_kept(Kept kept) { kept_ = std::move(kept); }
    // Lists the scraps that match the words, or every scrap for blank words.
    void search(const std::string& words);
    // The scraps a book is made of: every scrap, or those the search lists, in the scrapbook's
    // order.
    std::vector<ScrapRow> book_scraps() const;
    // Shows the selected scrap's kept page (the first listed scrap's when none is selected);
    // says so when there is none.
    void open_kept();
    // The preview failed to load a page (a network error or an HTTP error status): when it was a
    // scrap the pane opened and its page is kept, the kept page shows instead.
    void preview_load_failed(const std::string& address);

    static constexpr const char* kNoKeptText = "이 스크랩에는 보관된 기사가 없습니다";

private:
    void open_live(const ScrapRow& row);

    ListView& list_;
    Browser& preview_;
    Dialogs& dialogs_;
    EventPump& pump_;
    ScrapbookFile file_;
    ScrapKeep keep_;
    Kept kept_;
    // The scrap the preview was last sent to, for the fall-back to its kept page.
    ScrapRow opened_;
    // Bumped by every reload, so that a reload started from an event inside another one's loop
    // leaves the list to the newer one instead of both filling it.
    unsigned reload_count_ = 0;
    // The list holds what a search found, not the whole scrapbook.
    bool searched_ = false;
};

}  // namespace presslane
