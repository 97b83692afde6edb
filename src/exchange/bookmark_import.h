#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/bookmark.h"

namespace presslane {

// Bookmarks read from another program's file, in its order, and why it was read only in part
// (empty when it was read whole). A file that could not be read at all has no bookmarks and its
// reason.
struct BookmarkRead {
    std::vector<Bookmark> bookmarks;
    std::string error;
};

// A text as well-formed UTF-8 (a byte that starts no character as U+FFFD) of at most max_bytes,
// cut before the character that would pass them.
std::string text_within(std::string_view text, std::size_t max_bytes);

// The name a bookmark in folders takes: the folders' names and then its own, joined by " / "
// ("뉴스 / 한빛일보"); empty folder names are left out.
std::string folder_path_name(const std::vector<std::string>& folders, std::string_view title);

// What an import adds to "bookmark.res": the bookmarks with an http or https address that is not
// there yet (nor earlier in the same file), in the file's order; how many were left out because
// their address was there, and how many for an address of another kind (javascript:, place:,
// file:, ...). Addresses are compared as the record file stores them.
struct BookmarkImport {
    std::vector<Bookmark> added;
    int duplicates = 0;
    int refused = 0;
};
BookmarkImport plan_bookmark_import(const std::vector<Bookmark>& existing,
                                    const std::vector<Bookmark>& incoming);

// The words of the import's outcome, as the window shows them.
std::string bookmark_import_summary(const BookmarkImport& import);

}  // namespace presslane
