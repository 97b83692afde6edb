#pragma once

#include <filesystem>
#include <functional>

#include "browse/article_source.h"
#include "scrap/scrap_controls.h"
#include "scrap/scrapbook_file.h"

namespace presslane {

class Clock;
class Dialogs;

// The scrap dialog: saves the article being read with a title the user types.
class ScrapController {
public:
    ScrapController(Controls<ScrapControl> controls, ArticleSource source, Dialogs& dialogs,
                    const Clock& clock, const std::filesystem::path& app_folder,
                    std::function<void()> close);

    // Fills the address box and empties the title as the dialog opens.
    void load();
    // 스크랩하기: saves and closes, or tells what is missing and stays open.
    void save();
    // 취소: closes without saving.
    void cancel();
    // A key typed into either text box: Enter (character 13) saves.
    void box_key_press(int key_ascii);

    // Called with the scrap just written, before the confirmation shows: keeps its page. It
    // must only start that work, since the confirmation waits for it.
    void set_on_saved(std::function<void(const ScrapRow&)> on_saved) {
        on_saved_ = std::move(on_saved);
    }

private:
    Controls<ScrapControl> controls_;
    ArticleSource source_;
    Dialogs& dialogs_;
    const Clock& clock_;
    ScrapbookFile file_;
    std::function<void()> close_;
    std::function<void(const ScrapRow&)> on_saved_;
};

}  // namespace presslane
