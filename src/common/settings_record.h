#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace presslane {

// The one line of "lane_desk_setting.res": start page|popup flag.
struct SettingsRecord {
    std::string start_page;
    // Field 2 as stored; files of older versions have none. Kept as text so that a rewrite of the
    // start page alone writes back whatever the file held.
    std::optional<std::string> popups;

    static SettingsRecord parse(std::string_view line);

    // The flag as the main window reads it at every start-page load: blocking for "1", and for a
    // missing or non-numeric field.
    bool popups_blocked() const;
    // The flag as the settings dialog shows it: checked for any number other than 0. The two
    // readings differ for other values ("2", "abc") as they always have; both are kept so that an
    // old file opens as it did.
    bool popups_checked() const;

    bool operator==(const SettingsRecord&) const = default;
};

// The settings file's one reader and writer.
class SettingsFile {
public:
    explicit SettingsFile(const std::filesystem::path& app_folder);

    bool exists() const;
    // The first line; a missing or empty file reads as an empty start page without a flag.
    SettingsRecord read() const;
    // Replaces the file with this one line; the start page is stored as an address field ("|" as
    // "%7C"), so it cannot spill into the flag, and a missing flag as "0". False, with the file as
    // it was, when it cannot be written.
    bool write(const SettingsRecord& record) const;

private:
    std::filesystem::path path_;
};

}  // namespace presslane
