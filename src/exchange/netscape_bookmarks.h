#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/bookmark.h"
#include "exchange/bookmark_import.h"

namespace presslane {

// The "Netscape bookmark file" every browser exports and imports: an HTML page whose folders are
// <H3> headings each followed by a <DL> list, and whose bookmarks are <A HREF> links in <DT>
// items. It is read as browsers write it, without an HTML parser: tags are read by name, anything
// else passed over, so a page of another kind simply has no bookmarks. Folders are flattened into
// the names ("뉴스 / 한빛일보"); the browser's own top folders (the toolbar's, "other bookmarks")
// add no name. Titles are plain text (HTML's references decoded, elements dropped). The bytes are
// UTF-8, or CP949 when they are not valid UTF-8. A file over the size limit is refused; folders
// past the depth limit are read no deeper (their bookmarks are left out and the error says so).
BookmarkRead read_netscape_bookmarks(std::string_view bytes);

// The bookmarks as a Netscape bookmark file in UTF-8, in their order, each under its own name.
std::string write_netscape_bookmarks(const std::vector<Bookmark>& bookmarks);

}  // namespace presslane
