#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scrap/list_view.h"

namespace presslane {

// What is kept of a scrap beside its line in "scrapbook.res": in the folder "scraps" of the
// application folder, "<name>.mht" (the page as the reader saw it) and "<name>.txt" (UTF-8: the
// article's title on the first line, its readable text after). The name comes from the scrap's
// line as stored, so a line finds its entry without a new field; lines of older versions and
// scraps whose page could not be kept simply have none. Every file is written through a scratch
// file renamed over it, so a killed program leaves an entry whole or absent.
class ScrapKeep {
public:
    explicit ScrapKeep(const std::filesystem::path& app_folder);

    // The entry's name for a scrap as it reads back from the file (or as it will be stored:
    // the fields are cleaned the way the file stores them). Sixteen lowercase hex digits.
    static std::string entry_name(const ScrapRow& row);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path snapshot_path(const ScrapRow& row) const;
    std::filesystem::path text_path(const ScrapRow& row) const;
    // Where the page snapshot is written before it is renamed to snapshot_path().
    std::filesystem::path snapshot_scratch_path(const ScrapRow& row) const;

    bool has_snapshot(const ScrapRow& row) const;
    // Writes the readable title and text; false (and nothing kept) on any failure.
    bool write_text(const ScrapRow& row, const std::string& title, const std::string& text) const;
    // The kept title and text; empty strings when there are none.
    bool read_text(const ScrapRow& row, std::string& title, std::string& text) const;
    // Moves a finished snapshot from its scratch path to its place; false when it is not there.
    bool publish_snapshot(const ScrapRow& row) const;

    // Removes the entry's files; true when none is left.
    bool remove(const ScrapRow& row) const;
    // Removes the whole folder; true when it is gone.
    bool remove_all() const;
    // Scratch files a killed program left behind are never an entry: removed.
    void sweep_scratch() const;

private:
    std::filesystem::path folder_;
};

}  // namespace presslane
