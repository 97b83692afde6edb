#pragma once

#include <filesystem>

#include <QByteArray>

#include "exchange/bookmark_import.h"

namespace presslane {

// The bookmarks of a Chromium profile's "Bookmarks" file (JSON), read with Qt's JSON reader:
// its roots (the bookmarks bar, other and mobile bookmarks) add no name, folders inside them are
// flattened into the names. A file over the size limit is refused; folders past the depth limit
// are read no deeper.
BookmarkRead read_chromium_bookmarks(const QByteArray& bytes);

// The bookmarks of a file of any of the kinds browsers keep, told apart by its first bytes: a
// Firefox profile's database (read on a copy made in `scratch`), a Chromium profile's JSON or a
// Netscape bookmark file. A file that cannot be read gives no bookmarks and the reason.
BookmarkRead read_browser_bookmarks(const std::filesystem::path& file,
                                    const std::filesystem::path& scratch);

}  // namespace presslane
