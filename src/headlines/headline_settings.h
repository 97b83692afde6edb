#pragma once

#include <filesystem>

namespace presslane {

// The settings of the followed papers' headlines, one line of their own record file
// (record_files::kFeedSettings): "refresh interval in seconds|days headlines are kept|notices",
// the notices "1" for on and "0" for off. The settings window offers the interval in whole
// minutes from kFewestMinutes; a shorter interval comes only from the file itself.
struct HeadlineSettings {
    static constexpr int kDefaultSeconds = 30 * 60;
    static constexpr int kDefaultKeepDays = 30;
    static constexpr int kFewestMinutes = 15;
    static constexpr int kMostMinutes = 24 * 60;
    static constexpr int kFewestSeconds = 5;
    static constexpr int kFewestKeepDays = 1;
    static constexpr int kMostKeepDays = 3650;

    int refresh_seconds = kDefaultSeconds;
    int keep_days = kDefaultKeepDays;
    bool notices = true;

    bool operator==(const HeadlineSettings&) const = default;

    // The settings in that folder's file: a missing file, a missing field or one that is not a
    // whole number in range gives that field's default.
    static HeadlineSettings read(const std::filesystem::path& folder);
    // Replaces the file's line; false, with the file as it was, when it cannot be written.
    bool write(const std::filesystem::path& folder) const;
};

}  // namespace presslane
