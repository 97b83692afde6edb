#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/bookmark_import.h"

namespace presslane {

// The bookmarks of a Firefox profile, read from its "places.sqlite" (SQLite): the file (and its
// write-ahead log, which holds what a running Firefox has not yet written into it) is copied into
// a scratch folder inside `scratch`, the copy is read and then removed, so the live file is never
// opened, locked or changed. Bookmarks come in the order the browser shows them, folders flattened
// into the names; the browser's top folders (menu, toolbar, other, mobile) add no name, and its
// tags are not bookmarks. A file that is not such a database reads as no bookmarks and a reason.
BookmarkRead read_places_bookmarks(const std::filesystem::path& places,
                                   const std::filesystem::path& scratch);

// A browser profile that holds bookmarks: its file ("places.sqlite" or "Bookmarks") and what the
// reader is shown ("Firefox (abcd.default-esr)").
struct BrowserProfile {
    std::string label;
    std::filesystem::path file;
};

// The profiles of Firefox and of the Chromium browsers in the usual folders under `home` (and, on
// Windows, under the roaming and local application data folders): every profile folder that holds
// a bookmarks file, Firefox's first.
std::vector<BrowserProfile> find_browser_profiles(const std::filesystem::path& home,
                                                  const std::filesystem::path& roaming = {},
                                                  const std::filesystem::path& local = {});

}  // namespace presslane
