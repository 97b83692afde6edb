#include "shell/geometry.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/record_file.h"
#include "common/record_files.h"

namespace presslane::geometry {
namespace {

std::optional<int> number(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return std::nullopt;
    if (value < -1e9 || value > 1e9) return std::nullopt;
    return static_cast<int>(std::lround(value));
}

// The smallest window a saved line may give.
constexpr int kMinWidth = 1905;
constexpr int kMinHeight = 510;

}  // namespace

std::optional<Rect> parse(const std::string& line) {
    const Record fields = split_fields(line);
    if (fields.size() < 4) return std::nullopt;
    const auto left = number(fields[0]);
    const auto top = number(fields[1]);
    const auto width = number(fields[2]);
    const auto height = number(fields[3]);
    if (!left || !top || !width || !height) return std::nullopt;
    return Rect{*left, *top, *width, *height};
}

Rect restore(const std::string& first_line, Size work, Size screen) {
    if (first_line.empty()) return {3200, 0, work.width - 3200, work.height - 380};
    const auto saved = parse(first_line);
    const bool valid = saved && saved->left >= -180 && saved->left <= screen.width &&
                       saved->top >= -180 && saved->top <= screen.height &&
                       saved->width >= kMinWidth && saved->height >= kMinHeight;
    if (!valid) return {3200, 0, work.width - 3200, work.height};
    // A window saved on a larger screen would come back with its title bar and controls out of
    // reach: it is cut to the work area and moved into it. A window that fits keeps its place, and
    // so does every window when the desktop reports no usable work area.
    const bool fits = saved->width <= work.width && saved->height <= work.height;
    if (fits || work.width < kMinWidth || work.height < kMinHeight) return *saved;
    Rect r = *saved;
    r.width = std::min(r.width, work.width);
    r.height = std::min(r.height, work.height);
    r.left = std::clamp(r.left, 0, work.width - r.width);
    r.top = std::clamp(r.top, 0, work.height - r.height);
    return r;
}

std::string format(const Rect& r) {
    return std::to_string(r.left) + "|" + std::to_string(r.top) + "|" + std::to_string(r.width) +
           "|" + std::to_string(r.height);
}

std::string read_saved(const std::filesystem::path& app_folder) {
    return RecordFile(app_folder / record_files::kGeometry).first_line();
}

bool save(const std::filesystem::path& app_folder, const Rect& frame) {
    return RecordFile(app_folder / record_files::kGeometry).rewrite({split_fields(format(frame))});
}

}  // namespace presslane::geometry
