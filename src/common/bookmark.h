#pragma once

#include <string>
#include <string_view>

namespace presslane {

// One line of "bookmark.res": name|address. The file's reader and writer is BookmarkFile
// (src/bookmarks); the main window's address box looks an address up by name through parse.
struct Bookmark {
    std::string name;
    std::string address;

    // The fields of a line as stored; a missing field reads as "".
    static Bookmark parse(std::string_view line);

    bool operator==(const Bookmark&) const = default;
};

}  // namespace presslane
