/*
 * Reads and writes the one line of headline settings; when reading, each field falls back to its
 * own default on its own, so one bad field does not reset the others.
 */
#include "headlines/headline_settings.h"

#include <charconv>
#include <optional>
#include <string>

#include "common/record_file.h"
#include "common/record_files.h"

namespace presslane {
namespace {

// from_chars takes no leading blank or '+', and the end check refuses trailing text, so "30 " and
// "12abc" give nothing, as does a number too large for int.
std::optional<int> whole_number(const std::string& text, int fewest, int most) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < fewest || value > most) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

HeadlineSettings HeadlineSettings::read(const std::filesystem::path& folder) {
    HeadlineSettings settings;
    const RecordFile file(folder / record_files::kFeedSettings);
    const Record line = split_fields(file.first_line());
    // The range is 5 to 86400 seconds: "4" gives the default 1800.
    settings.refresh_seconds =
        whole_number(field(line, 1), kFewestSeconds, kMostMinutes * 60).value_or(kDefaultSeconds);
    settings.keep_days =
        whole_number(field(line, 2), kFewestKeepDays, kMostKeepDays).value_or(kDefaultKeepDays);
    // Any value other than exactly "0" turns notices on.
    settings.notices = field(line, 3) != "0";
    return settings;
}

bool HeadlineSettings::write(const std::filesystem::path& folder) const {
    // The fields are written in the order read takes them: interval, days, notices.
    return RecordFile(folder / record_files::kFeedSettings)
        .rewrite(
            {{std::to_string(refresh_seconds), std::to_string(keep_days), notices ? "1" : "0"}});
}

}  // namespace presslane
