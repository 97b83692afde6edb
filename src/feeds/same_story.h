#pragma once

#include <string>
#include <string_view>

#include "feeds/feed_item.h"

namespace presslane {

// When two headlines are one story: papers and their several feeds carry one article under
// addresses that differ only in what they add for counting visits, or under one title.
//
// The link's key: the link without its fragment and without the query parameters that only track
// the visit (utm_*, fbclid, gclid and their kind), scheme and host in lower case. "" for no link.
std::string story_link_key(std::string_view link);
// The title's key: blanks run together and trimmed, ASCII letters in lower case. "" for no title.
std::string story_title_key(std::string_view title);
// The site's key: the host of an http(s) address in lower case, without a leading "www.".
std::string story_site_key(std::string_view address);

// One headline as the rule sees it. Its site is its link's host, or for a headline without a
// link the host of its feed's site.
struct StoryKeys {
    std::string link;
    std::string title;
    std::string site;
    FeedTime time = 0;
};
StoryKeys story_keys(std::string_view link, std::string_view title, std::string_view feed_site,
                     FeedTime time);

// The longest two headlines of one title and site may lie apart and still be one story.
constexpr FeedTime kSameStoryWindow = FeedTime{24} * 60 * 60;

// Whether two headlines are one story: the same link key, or the same title key from the same
// site within a day.
bool same_story(const StoryKeys& a, const StoryKeys& b);

}  // namespace presslane
