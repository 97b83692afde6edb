#pragma once

#include <filesystem>

namespace presslane {

// dpkg's information folder: one "<package>.list" per installed package, the package's paths one a
// line.
inline constexpr const char* kDpkgInfoFolder = "/var/lib/dpkg/info";

// Whether a package manager owns the programs the update chain replaces in the program folder
// ("lane_desk" and "update"): a package's file list names one of them. They are then the package
// manager's to replace, so the update chain leaves them alone whatever the folder's rights and
// markers say. Programs no list names, or no readable list at all (another system, a copy outside
// any package), are not owned.
bool package_owns_programs_in(const std::filesystem::path& program_folder,
                              const std::filesystem::path& info_folder = kDpkgInfoFolder);

}  // namespace presslane
