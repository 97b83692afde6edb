#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace presslane {

// A feed the reader follows: its address, the title it is shown by (the paper's name) and the
// address of the site it was found on (empty when it was typed).
struct FollowedFeed {
    std::string address;
    std::string title;
    std::string site;

    bool operator==(const FollowedFeed&) const = default;
};

// "feeds.res": one followed feed a line, address|title|site, in the order of following. The file is
// the list; the headline store is only rebuilt from it.
class FollowedFeedsFile {
public:
    explicit FollowedFeedsFile(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }
    // Every line with an http or https address, in file order; a line repeating an earlier line's
    // address is left out, so is a blank line.
    std::vector<FollowedFeed> read() const;
    // Adds the feed at the end unless its address is followed already (then true and nothing is
    // written). The address is stored as an address field ("|" as "%7C"). False, with the file as
    // it was, when it cannot be written.
    bool add(const FollowedFeed& feed) const;
    // Adds each feed at the end, as add() adds one, in one write; feeds followed already (or
    // earlier in the list) and addresses that are not http(s) are left out. The feeds added, or
    // none with the file as it was when it cannot be written.
    std::optional<std::vector<FollowedFeed>> add_all(const std::vector<FollowedFeed>& feeds) const;
    // Rewrites the file without the lines of this address (as stored); true when it is not followed
    // afterwards.
    bool remove(const std::string& address) const;
    // Changes the title and site of a followed feed, keeping its place; false when the file could
    // not be written or the address is not followed.
    bool update(const FollowedFeed& feed) const;
    // The same for several feeds, in one rewrite of the file; false, with the file as it was, when
    // it could not be written or none of them is followed.
    bool update(const std::vector<FollowedFeed>& feeds) const;
    // Gives a followed feed a new address (stored as an address field), keeping the rest of its
    // line and its place (the file is written as RecordFile::rewrite writes, so a line of valid
    // CP949 keeps its bytes). False, with the file as it was, when
    // `from` is not followed, `to` is not an http(s) address or is followed already, or the file
    // could not be written.
    bool move(const std::string& from, const std::string& to) const;

private:
    std::filesystem::path path_;
};

// Whether the address is an absolute http or https address (scheme compared without case).
bool is_web_address(const std::string& address);

}  // namespace presslane
