/*
 * Builds comparison keys for headlines from their link, title and site, and decides whether two
 * headlines are one story. A link key is trimmed and loses its fragment and any tracking query
 * parameters, and its scheme and host are lowered. A title key runs blanks together. A site key is
 * the bare host. story_keys() bundles the three keys with a time, and same_story() compares two
 * bundles.
 */
#include "feeds/same_story.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace presslane {
namespace {

char lower_ascii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower_ascii);
    return out;
}

// Query parameters that only say where a visit came from.
bool tracks_the_visit(std::string_view parameter) {
    // Only the name before '=' is compared, so "utm_source=x" and a bare "fbclid" both count.
    const std::string name = lower(parameter.substr(0, parameter.find('=')));
    static constexpr std::array<const char*, 11> kNames{"fbclid", "gclid",   "dclid", "gbraid",
                                                        "wbraid", "msclkid", "yclid", "igshid",
                                                        "mc_cid", "mc_eid",  "_ga"};
    // A rfind at position 0 is a prefix test: any name starting with "utm_" tracks the visit.
    return name.rfind("utm_", 0) == 0 ||
           std::any_of(kNames.begin(), kNames.end(), [&](const char* n) { return name == n; });
}

// Where the host of an address begins and ends (after "scheme://"); false when it has none.
bool host_span(std::string_view address, std::size_t& begin, std::size_t& end) {
    const std::size_t scheme = address.find("://");
    // A "://" at the very start gives no scheme, and an address with nothing between "://" and the
    // next '/', '?' or '#' has no host.
    if (scheme == std::string_view::npos || scheme == 0) return false;
    begin = scheme + 3;
    end = address.find_first_of("/?#", begin);
    if (end == std::string_view::npos) end = address.size();
    return end > begin;
}

}  // namespace

std::string story_link_key(std::string_view link) {
    while (!link.empty() && std::isspace(static_cast<unsigned char>(link.front())))
        link.remove_prefix(1);
    while (!link.empty() && std::isspace(static_cast<unsigned char>(link.back())))
        link.remove_suffix(1);
    link = link.substr(0, link.find('#'));
    std::size_t host_begin = 0, host_end = 0;
    // A link without a scheme and host is only trimmed and stripped of its fragment.
    if (!host_span(link, host_begin, host_end)) return std::string(link);
    // Only the scheme and host are lowered, along with any userinfo before the host; the path
    // keeps its case.
    std::string key = lower(link.substr(0, host_end));
    const std::size_t query = link.find('?', host_end);
    key += link.substr(host_end,
                       query == std::string_view::npos ? link.size() - host_end : query - host_end);
    if (query == std::string_view::npos) return key;
    std::string kept;
    std::string_view rest = link.substr(query + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view parameter = rest.substr(0, amp);
        if (!parameter.empty() && !tracks_the_visit(parameter)) {
            kept += kept.empty() ? '?' : '&';
            kept += parameter;
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return key + kept;
}

std::string story_title_key(std::string_view title) {
    std::string key;
    bool blank = false;
    for (const char c : title) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank only marks that a space is due before the next character, so leading and
            // trailing blanks never reach the key. For example, "  Big\t\tNews " gives "big news".
            blank = !key.empty();
            continue;
        }
        if (blank) key += ' ';
        blank = false;
        key += lower_ascii(c);
    }
    return key;
}

std::string story_site_key(std::string_view address) {
    std::size_t begin = 0, end = 0;
    if (!host_span(address, begin, end)) return {};
    std::string host = lower(address.substr(begin, end - begin));
    // Userinfo before the last '@' is dropped.
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    // A colon counts as a port only when no ']' follows it: "[::1]:8080" loses ":8080", while
    // "[::1]" stays whole.
    if (const std::size_t colon = host.rfind(':');
        colon != std::string::npos && host.find(']', colon) == std::string::npos) {
        host.erase(colon);
    }
    if (host.rfind("www.", 0) == 0) host.erase(0, 4);
    return host;
}

StoryKeys story_keys(std::string_view link, std::string_view title, std::string_view feed_site,
                     FeedTime time) {
    std::string site = story_site_key(link);
    // A link without a host falls back to the feed's site.
    if (site.empty()) site = story_site_key(feed_site);
    return {story_link_key(link), story_title_key(title), std::move(site), time};
}

bool same_story(const StoryKeys& a, const StoryKeys& b) {
    if (!a.link.empty() && a.link == b.link) return true;
    // Titles alone match only when both title and site are non-empty and equal, and the times are
    // at most kSameStoryWindow apart, inclusive.
    return !a.title.empty() && a.title == b.title && !a.site.empty() && a.site == b.site &&
           std::llabs(a.time - b.time) <= kSameStoryWindow;
}

}  // namespace presslane
