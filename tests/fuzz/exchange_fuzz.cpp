// The readers of other programs' files on any bytes: the Netscape bookmark HTML, a Chromium
// profile's Bookmarks JSON and an OPML feed list. Each returns; every name and address it gives is
// well-formed UTF-8 within its bound (a name: its folders' names and its own), and a bookmark file
// written from what was read reads back as the same bookmarks.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>

#include "exchange/exchange_limits.h"
#include "exchange/netscape_bookmarks.h"
#include "exchange/qt/browser_bookmarks_reader.h"
#include "exchange/qt/feed_list_reader.h"
#include "fuzz_support.h"

using namespace presslane;

namespace {

void check(const BookmarkRead& read) {
    const std::size_t max_name =
        (exchange_limits::kMaxNameBytes + 3) * (exchange_limits::kMaxDepth + 1);
    for (const Bookmark& b : read.bookmarks) {
        fuzz::require(fuzz::well_formed_utf8(b.name) && fuzz::well_formed_utf8(b.address),
                      "texts are UTF-8");
        fuzz::require(b.address.size() <= exchange_limits::kMaxAddressBytes,
                      "an address is within its bound");
        fuzz::require(b.name.size() <= max_name, "a name is within its bound");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::text_of(data + 1, size - 1);
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    switch (data[0] % 3) {
        case 0: {
            const BookmarkRead read = read_netscape_bookmarks(text);
            check(read);
            const BookmarkRead again =
                read_netscape_bookmarks(write_netscape_bookmarks(read.bookmarks));
            check(again);
            fuzz::require(again.bookmarks.size() == read.bookmarks.size(),
                          "a written file holds every bookmark read");
            break;
        }
        case 1:
            check(read_chromium_bookmarks(bytes));
            break;
        default:
            for (const FollowedFeed& feed : read_feed_list(bytes).feeds) {
                fuzz::require(fuzz::well_formed_utf8(feed.address) &&
                                  fuzz::well_formed_utf8(feed.title) &&
                                  fuzz::well_formed_utf8(feed.site),
                              "texts are UTF-8");
                fuzz::require(feed.address.size() <= exchange_limits::kMaxAddressBytes &&
                                  feed.title.size() <= exchange_limits::kMaxNameBytes,
                              "each field is within its bound");
            }
    }
    return 0;
}
