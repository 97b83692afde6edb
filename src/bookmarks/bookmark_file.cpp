/*
 * Reads and writes the bookmark file in the app folder through a RecordFile opened anew on each
 * call, so nothing is cached between calls. Writes turn each bookmark into a record of its name
 * and address_field(address). display_text and from_display_text turn a bookmark into the list's
 * text and back, and load_bookmark_titles fills a list box with the names.
 */
#include "bookmarks/bookmark_file.h"

#include "bookmarks/list_box.h"
#include "common/record_file.h"
#include "common/record_files.h"

namespace presslane {

BookmarkFile::BookmarkFile(const std::filesystem::path& app_folder)
    : path_(app_folder / record_files::kBookmarks) {}

bool BookmarkFile::exists() const { return RecordFile(path_).exists(); }

std::vector<Bookmark> BookmarkFile::read() const {
    std::vector<Bookmark> out;
    for (const std::string& line : RecordFile(path_).lines()) {
        // Lines without a bar are skipped, so read() can hold fewer bookmarks than names() has
        // entries for the same file.
        if (line.find('|') != std::string::npos) out.push_back(Bookmark::parse(line));
    }
    return out;
}

std::vector<std::string> BookmarkFile::names() const {
    std::vector<std::string> out;
    for (const Record& r : RecordFile(path_).records()) out.push_back(field(r, 1));
    return out;
}

bool BookmarkFile::append(const Bookmark& bookmark) const {
    return RecordFile(path_).append({bookmark.name, address_field(bookmark.address)});
}

bool BookmarkFile::append_all(const std::vector<Bookmark>& bookmarks) const {
    std::vector<Record> records;
    records.reserve(bookmarks.size());
    // This is the same record that append() writes, so each bookmark added here is stored exactly
    // as one added alone would be.
    for (const Bookmark& b : bookmarks) records.push_back({b.name, address_field(b.address)});
    return RecordFile(path_).append_all(records);
}

bool BookmarkFile::rewrite(const std::vector<Bookmark>& bookmarks) const {
    std::vector<Record> records;
    records.reserve(bookmarks.size());
    for (const Bookmark& b : bookmarks) records.push_back({b.name, address_field(b.address)});
    return RecordFile(path_).rewrite(records);
}

bool BookmarkFile::remove() const { return RecordFile(path_).remove(); }

std::string display_text(const Bookmark& bookmark) {
    // Cleaned as the file will hold them, so the first bar of the text is always the separator.
    return clean_field(bookmark.name) + std::string(30, ' ') + "|" +
           address_field(bookmark.address);
}

Bookmark from_display_text(const std::string& text) {
    Bookmark bookmark = Bookmark::parse(text);
    // Only trailing spaces go: "a b   " becomes "a b"; a name of spaces alone becomes empty, since
    // npos + 1 wraps to 0.
    bookmark.name.erase(bookmark.name.find_last_not_of(' ') + 1);
    return bookmark;
}

void load_bookmark_titles(ListBox& combo, const std::filesystem::path& app_folder) {
    const BookmarkFile file(app_folder);
    if (!file.exists()) return;
    combo.clear();
    combo.add_items(file.names());
}

}  // namespace presslane
