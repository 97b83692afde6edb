/*
 * Keeps the followed-feeds list in a record file, holding nothing but the path: each call reads,
 * appends to or rewrites the whole file through RecordFile. Addresses pass through address_field
 * before they are stored or compared, and only those is_web_address accepts count. read() skips
 * repeats, and add, add_all and move build on it to find what is already followed, while update
 * and remove work on the raw records.
 */
#include "feeds/followed_feeds.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "common/record_file.h"
#include "common/record_files.h"

namespace presslane {
namespace {

std::string lower_prefix(const std::string& text, std::size_t n) {
    std::string out = text.substr(0, n);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool is_web_address(const std::string& address) {
    const std::string head = lower_prefix(address, 8);
    const bool http = head.rfind("http://", 0) == 0 && address.size() > 7;
    const bool https = head == "https://" && address.size() > 8;
    // A space, tab or line break anywhere in the address refuses it.
    return (http || https) && address.find_first_of(" \t\r\n") == std::string::npos;
}

FollowedFeedsFile::FollowedFeedsFile(const std::filesystem::path& folder)
    : path_(folder / record_files::kFeeds) {}

std::vector<FollowedFeed> FollowedFeedsFile::read() const {
    std::vector<FollowedFeed> out;
    std::set<std::string> seen;
    for (const Record& r : RecordFile(path_).records()) {
        FollowedFeed feed{field(r, 1), field(r, 2), field(r, 3)};
        // The first line with an address wins; a later line with the same address, or one whose
        // address fails is_web_address, is skipped without touching the file.
        if (!is_web_address(feed.address) || !seen.insert(feed.address).second) continue;
        out.push_back(std::move(feed));
    }
    return out;
}

bool FollowedFeedsFile::add(const FollowedFeed& feed) const {
    // The stored form is what gets compared, so an address given with "|" matches the line that
    // holds it encoded.
    const std::string stored = address_field(feed.address);
    if (!is_web_address(stored)) return false;
    // A full read on every call; an address followed already returns true before anything is
    // written.
    for (const FollowedFeed& f : read()) {
        if (f.address == stored) return true;
    }
    return RecordFile(path_).append({stored, feed.title, address_field(feed.site)});
}

std::optional<std::vector<FollowedFeed>> FollowedFeedsFile::add_all(
    const std::vector<FollowedFeed>& feeds) const {
    std::set<std::string> known;
    // Seeded from the file, the set also catches repeats inside feeds itself, since insert fails
    // for an address met earlier in the list.
    for (const FollowedFeed& f : read()) known.insert(f.address);
    std::vector<FollowedFeed> added;
    std::vector<Record> records;
    for (const FollowedFeed& feed : feeds) {
        const std::string stored = address_field(feed.address);
        if (!is_web_address(stored) || !known.insert(stored).second) continue;
        added.push_back({stored, feed.title, address_field(feed.site)});
        records.push_back({stored, feed.title, address_field(feed.site)});
    }
    // One append for all new lines; when it fails, the caller gets no list of added feeds.
    if (!RecordFile(path_).append_all(records)) return std::nullopt;
    return added;
}

bool FollowedFeedsFile::remove(const std::string& address) const {
    const std::string stored = address_field(address);
    return RecordFile(path_).remove_records([&](const Record& r) { return field(r, 1) == stored; });
}

bool FollowedFeedsFile::update(const FollowedFeed& feed) const {
    return update(std::vector<FollowedFeed>{feed});
}

bool FollowedFeedsFile::update(const std::vector<FollowedFeed>& feeds) const {
    const RecordFile file(path_);
    std::vector<Record> records = file.records();
    bool found = false;
    for (const FollowedFeed& feed : feeds) {
        const std::string stored = address_field(feed.address);
        bool this_one = false;
        for (Record& r : records) {
            // Empty records, including ones blanked by an earlier match, are passed over.
            if (r.empty() || field(r, 1) != stored) continue;
            // Only the first line of the address is the feed; read() leaves later ones out.
            r = this_one ? Record{} : Record{stored, feed.title, address_field(feed.site)};
            // After the first match, every later line with this address is emptied and then erased
            // below, so update also collapses repeated lines.
            this_one = true;
        }
        found = found || this_one;
    }
    std::erase_if(records, [](const Record& r) { return r.empty(); });
    // The file is rewritten only when at least one feed matched; otherwise it stays as it was.
    return found && file.rewrite(records);
}

bool FollowedFeedsFile::move(const std::string& from, const std::string& to) const {
    const std::string old_address = address_field(from);
    const std::string new_address = address_field(to);
    if (!is_web_address(new_address)) return false;
    bool found = false;
    // read() sees only valid, de-duplicated addresses, so an old address that read() skips counts
    // as not followed.
    for (const FollowedFeed& f : read()) {
        if (f.address == new_address) return false;
        found = found || f.address == old_address;
    }
    if (!found) return false;
    const RecordFile file(path_);
    std::vector<Record> records = file.records();
    // Every line holding the old address gets the new one, repeated lines included; the rest of
    // each line stays.
    for (Record& r : records) {
        if (field(r, 1) == old_address) r[0] = new_address;
    }
    return file.rewrite(records);
}

}  // namespace presslane
