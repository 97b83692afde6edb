/*
 * Reads and writes the settings file's single line through RecordFile. The popup field is kept as
 * the stored text and read in two ways.
 */
#include "common/settings_record.h"

#include "common/number.h"
#include "common/record_file.h"
#include "common/record_files.h"

namespace presslane {

SettingsRecord SettingsRecord::parse(std::string_view line) {
    const Record fields = split_fields(line);
    // Field 2 is set only when the line has a bar: "page" leaves popups empty, while "page|" keeps
    // an empty string.
    SettingsRecord record{field(fields, 1), std::nullopt};
    if (fields.size() >= 2) record.popups = fields[1];
    return record;
}

bool SettingsRecord::popups_blocked() const {
    if (!popups) return true;
    const auto value = read_number(*popups);
    // Blocked when the field is absent, not a number, or exactly 1; "0" and "2" both leave popups
    // unblocked.
    return !value || *value == 1.0;
}

bool SettingsRecord::popups_checked() const {
    if (!popups) return false;
    const auto value = read_number(*popups);
    // Checked for any number but 0, so "2" shows checked in the dialog yet does not block.
    return value && *value != 0;
}

SettingsFile::SettingsFile(const std::filesystem::path& app_folder)
    : path_(app_folder / record_files::kSettings) {}

bool SettingsFile::exists() const { return RecordFile(path_).exists(); }

SettingsRecord SettingsFile::read() const {
    return SettingsRecord::parse(RecordFile(path_).first_line());
}

bool SettingsFile::write(const SettingsRecord& record) const {
    return RecordFile(path_).rewrite(
        {{address_field(record.start_page), record.popups.value_or("0")}});
}

}  // namespace presslane
