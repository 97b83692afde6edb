#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scrap/list_view.h"
#include "scrap/scrap_keep.h"
#include "scrap/scrapbook_file.h"

struct sqlite3;

namespace presslane {

// The full-text index of the scraps, "scrapindex.db" beside the record files: every scrap's
// title and kept text, searched through SQLite FTS5 with the two-syllable tokenizer. The index
// is only a copy: it records what "scrapbook.res" and the kept texts were when it was built,
// and a search that finds them changed, or the index missing or damaged, builds it again first
// (into memory when the folder cannot take the file). Built through a scratch file renamed
// over the old one, so a killed program leaves the old index or the new one.
class ScrapIndex {
public:
    explicit ScrapIndex(const std::filesystem::path& app_folder);
    ~ScrapIndex();
    ScrapIndex(const ScrapIndex&) = delete;
    ScrapIndex& operator=(const ScrapIndex&) = delete;

    // The scraps whose title or kept text holds every word typed (blank-separated), the best
    // match first: words in the title weigh more than words in the text. Nothing for no word.
    std::vector<ScrapRow> search(const std::string& words);
    // Builds the index anew from the record file and the kept texts; false when it could not be
    // written (a search then builds it in memory).
    bool rebuild();
    // Whether the index on disk matches the record file and the kept texts as they are now.
    bool fresh();

    static constexpr const char* kFileName = "scrapindex.db";

private:
    std::string source_fingerprint() const;
    bool open_fresh();
    void close();

    std::filesystem::path path_;
    ScrapbookFile file_;
    ScrapKeep keep_;
    std::filesystem::path record_path_;
    sqlite3* db_ = nullptr;
    std::string db_fingerprint_;
};

}  // namespace presslane
