#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presslane {

// A feed a page announces in one of its <link rel="alternate"> elements.
struct OfferedFeed {
    std::string address;  // absolute, http or https
    std::string title;    // the link's title; may be empty
    bool operator==(const OfferedFeed&) const = default;
};

// The most feeds a page is taken to offer; a page that announces more is not listing its papers'
// sections but filling a menu nobody could read.
inline constexpr std::size_t kMostOfferedFeeds = 20;

// True for the media types of RSS 2.0, RSS 1.0 (RDF) and Atom, in any letter case and with
// parameters ("application/rss+xml; charset=euc-kr").
bool is_feed_type(std::string_view type);

// The page's answer to the discovery script: one link a line, "rel TAB type TAB address TAB
// title", the address already resolved against the page's base address. Keeps the alternate links
// of a feed type whose address is http or https, each address once, in the page's order, at most
// kMostOfferedFeeds. Titles are plain text: control characters and surrounding blanks go.
std::vector<OfferedFeed> offered_feeds(std::string_view answer);

// What a person typed or pasted as a feed address: trimmed, "http://" put in front when no scheme
// was given; nothing when it is not an http or https address.
std::optional<std::string> typed_feed_address(std::string_view typed);

// The menu text of an offered feed: its title, or its address when it has none.
std::string offered_feed_label(const OfferedFeed& feed);

}  // namespace presslane
