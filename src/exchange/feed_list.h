#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "feeds/followed_feeds.h"

namespace presslane {

// The followed feeds as an OPML 2.0 document (UTF-8), one <outline type="rss"> per feed in the
// order of following, with its address (xmlUrl), title (text and title) and site (htmlUrl, when it
// has one). `created` is the document's date as RFC 822 writes it.
std::string write_opml(const std::vector<FollowedFeed>& feeds, std::string_view created);

// What an import of a feed list follows: each feed with an http or https address that is not
// followed yet (nor earlier in the list), in the list's order; how many were followed already,
// and how many were refused (another kind of address, or none). Addresses are compared as
// "feeds.res" stores them.
struct FeedImport {
    std::vector<FollowedFeed> added;
    int existing = 0;
    int refused = 0;
};
FeedImport plan_feed_import(const std::vector<FollowedFeed>& followed,
                            const std::vector<FollowedFeed>& listed);

// The words of the import's outcome ("구독 3개를 추가했습니다. 이미 구독 중 1개, 거부 2개").
std::string feed_import_summary(const FeedImport& import);

}  // namespace presslane
