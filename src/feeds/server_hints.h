#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "feeds/feed_item.h"

namespace presslane {

// How long a server asks to be left alone ("Retry-After" of a 429 or 503): delay-seconds or an HTTP
// date, as seconds from now (0 for a date already past). Nothing for anything else: a signed or
// fractional number, another date form, garbage. A number too large for the clock is the largest
// wait there is; the caller bounds it.
std::optional<FeedTime> parse_retry_after(std::string_view value, FeedTime now);

// One redirect a fetch followed: its status and the address it led to.
struct Redirect {
    int status = 0;
    std::string to;
};

// Whether a status moves an address for good (301, 308) rather than for now (302, 303, 307).
bool is_permanent_redirect(int status);

// Where a fetch's redirects moved the address `from` for good: the end of the permanent redirects
// the chain starts with (a temporary one ends the run). "" when the chain starts with a temporary
// redirect or none, or when the permanent ones lead back to `from`.
std::string permanent_address(const std::string& from, const std::vector<Redirect>& chain);

// When a feed has moved: a feed that answers twice in a row through permanent redirects to one
// address has moved there. An answer from anywhere else (its own address, a temporary redirect,
// another new address) starts the count again; failures do not count either way.
class MoveWatch {
public:
    // A feed answered, its permanent address being `moved_to` ("" for none). The new address when
    // this is the second answer in a row from it; the feed is then forgotten.
    std::optional<std::string> answered(const std::string& feed, const std::string& moved_to);
    void forget(const std::string& feed);

private:
    // The new address of each feed's last answer, for feeds whose last answer was redirected.
    std::map<std::string, std::string> last_;
};

}  // namespace presslane
