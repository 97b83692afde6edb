#pragma once

#include <string>
#include <vector>

#include <QByteArray>

#include "feeds/followed_feeds.h"

namespace presslane {

// The feeds an OPML file lists, in its order, and why it was read only in part or not at all
// (empty when it was read whole).
struct FeedListRead {
    std::vector<FollowedFeed> feeds;
    std::string error;
};

// Reads an OPML file (1.0 or 2.0) with Qt's streaming XML reader, held to a feed's own limits:
// the charset found as a feed's is, the document prepared by prepare_feed_xml (no DTD or external
// entity read, internal entities counted), a file over 4 MB refused, elements nested more than
// 256 deep refusing the rest. Every <outline> with an xmlUrl is a feed, however deep in folders
// (outlines without one) it stands: its address, its title (title, else text) and its site
// (htmlUrl). A file that breaks off keeps the feeds before the break.
FeedListRead read_feed_list(const QByteArray& bytes);

}  // namespace presslane
