#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace presslane {

// "feeds.parsing" beside the store: the address of the feed being parsed, written before it is
// parsed and removed after, so that a start after the program died while parsing knows which feed
// it was. The file is written without a flush to the disk: it has to outlive the process, not the
// machine. One feed is parsed at a time.
class ParseMarker {
public:
    explicit ParseMarker(const std::filesystem::path& folder);

    static constexpr const char* kFileName = "feeds.parsing";

    void begin(const std::string& feed) const;
    void end() const;
    // The feed a run that died was parsing, and the file removed; nothing when there is none.
    std::optional<std::string> take_left_behind() const;

private:
    std::filesystem::path path_;
};

}  // namespace presslane
