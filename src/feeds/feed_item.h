#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace presslane {

// Seconds since 1970-01-01 00:00 UTC; 0 stands for "not known".
using FeedTime = std::int64_t;

// One entry of a feed as parsed: texts are UTF-8 and plain (no markup), the link is an absolute
// http or https address or empty.
struct FeedItem {
    // The entry's guid (RSS) or id (Atom); empty when it has none.
    std::string id;
    std::string title;
    std::string link;
    FeedTime time = 0;
    // The first words of its description (RSS) or summary (Atom), plain; empty when it has none.
    std::string description = {};

    bool operator==(const FeedItem&) const = default;
};

// A feed document as parsed. `error` says why the document could not be read (not a feed, not
// well-formed, too large); items read before an error are kept.
struct ParsedFeed {
    std::string title;
    // The site the feed belongs to (its channel or alternate link), absolute http(s) or empty.
    std::string site;
    std::vector<FeedItem> items;
    // True when the item limit cut the list.
    bool truncated = false;
    std::string error;
};

// The limits every feed is read within.
struct FeedLimits {
    // A body past this many bytes is refused, and its transfer stopped.
    std::size_t max_bytes = std::size_t{4} * 1024 * 1024;
    // Items past this many are left out.
    std::size_t max_items = 2000;
};

}  // namespace presslane
