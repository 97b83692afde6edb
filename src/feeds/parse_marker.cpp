#include "feeds/parse_marker.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace presslane {

ParseMarker::ParseMarker(const std::filesystem::path& folder) : path_(folder / kFileName) {}

// The address is written under another name and renamed into place, so that a process that dies
// at any moment leaves either no marker or one that names the whole address, never an empty one.
void ParseMarker::begin(const std::string& feed) const {
    std::filesystem::path part = path_;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!(out << feed) || !out.flush()) return;
    }
    std::error_code ec;
    std::filesystem::rename(part, path_, ec);
}

void ParseMarker::end() const {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    std::filesystem::path part = path_;
    part += ".part";
    std::filesystem::remove(part, ec);
}

std::optional<std::string> ParseMarker::take_left_behind() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::string feed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    end();
    if (feed.empty()) return std::nullopt;
    return feed;
}

}  // namespace presslane
