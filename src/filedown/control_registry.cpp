/*
 * Keeps a per-user file of records whose first field is a ProgID and whose second is a library
 * path, read and written through RecordFile. Each call reads the whole file afresh, and add and
 * remove write it back whole, so no state is held between calls but the path.
 */
#include "filedown/control_registry.h"

#include <vector>

#include "common/record_file.h"
#include "common/record_folder.h"

namespace presslane {
namespace {

// Beside the record files of an installed copy; a user without any known home folder gets a
// registry that cannot be written.
std::filesystem::path default_file() {
    const std::filesystem::path folder = user_data_folder(UserEnvironment::of_process());
    return folder.empty() ? std::filesystem::path() : folder / "controls.res";
}

}  // namespace

ControlRegistry::ControlRegistry() : file_(default_file()) {}

ControlRegistry::ControlRegistry(std::filesystem::path file) : file_(std::move(file)) {}

bool ControlRegistry::add(const std::string& prog_id, const std::string& library) const {
    std::error_code ec;
    // The error code keeps a folder that cannot be made from throwing; add then returns whatever
    // rewrite reports.
    std::filesystem::create_directories(file_.parent_path(), ec);
    const RecordFile records(file_);
    std::vector<Record> kept;
    for (Record& r : records.records())
        if (field(r, 1) != prog_id) kept.push_back(std::move(r));
    kept.push_back({prog_id, library});
    return records.rewrite(kept);
}

bool ControlRegistry::remove(const std::string& prog_id) const {
    const RecordFile records(file_);
    std::vector<Record> kept;
    bool found = false;
    for (Record& r : records.records()) {
        if (field(r, 1) == prog_id) {
            found = true;
        } else {
            kept.push_back(std::move(r));
        }
    }
    // With no matching record the file is left untouched and true is returned.
    return !found || records.rewrite(kept);
}

std::string ControlRegistry::find(const std::string& prog_id) const {
    for (const Record& r : RecordFile(file_).records())
        if (field(r, 1) == prog_id) return field(r, 2);
    return {};
}

}  // namespace presslane
