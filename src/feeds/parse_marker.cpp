#include "feeds/parse_marker.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace presslane {

ParseMarker::ParseMarker(const std::filesystem::path& folder) : path_(folder / kFileName) {}

void ParseMarker::begin(const std::string& feed) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << feed;
}

void ParseMarker::end() const {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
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
