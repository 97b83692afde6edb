/*
 * Reads server hints from a fetch: the wait asked by Retry-After, and where permanent redirects
 * moved a feed. MoveWatch remembers each feed's last permanent target across answers and reports a
 * move only on the second answer in a row that goes to one target.
 */
#include "feeds/server_hints.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "feeds/feed_dates.h"

namespace presslane {

std::optional<FeedTime> parse_retry_after(std::string_view value, FeedTime now) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(value.front()))) {
        FeedTime seconds = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), seconds);
        // Only digits to the end are delay-seconds ("1.5" and "10s" are not); a number past the
        // clock's range still points past every digit.
        if (end != value.data() + value.size()) return std::nullopt;
        if (error == std::errc::result_out_of_range) return std::numeric_limits<FeedTime>::max();
        if (error != std::errc()) return std::nullopt;
        return seconds;
    }
    const std::optional<FeedTime> date = parse_http_date(value, now);
    if (!date) return std::nullopt;
    // A date already past gives 0 rather than a negative wait.
    return *date > now ? *date - now : 0;
}

bool is_permanent_redirect(int status) { return status == 301 || status == 308; }

std::string permanent_address(const std::string& from, const std::vector<Redirect>& chain) {
    std::string to;
    for (const Redirect& hop : chain) {
        // A chain of 301 to B, then 308 to C, then 302 to D gives C.
        if (!is_permanent_redirect(hop.status)) break;
        to = hop.to;
    }
    return to == from ? std::string() : to;
}

std::optional<std::string> MoveWatch::answered(const std::string& feed,
                                               const std::string& moved_to) {
    if (moved_to.empty()) {
        last_.erase(feed);
        return std::nullopt;
    }
    const auto [it, first] = last_.try_emplace(feed, moved_to);
    // The first redirected answer, or one going to a different target, only records the target. A
    // second answer to the same target returns it and clears the record, so a third answer starts
    // the count over.
    if (first || it->second != moved_to) {
        it->second = moved_to;
        return std::nullopt;
    }
    last_.erase(it);
    return moved_to;
}

void MoveWatch::forget(const std::string& feed) { last_.erase(feed); }

}  // namespace presslane
