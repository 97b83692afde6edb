#pragma once

#include <filesystem>

namespace presslane {

// Whether a package manager owns the programs the update chain replaces in the program folder
// ("lane_desk" and "update"): dpkg names one of them as a package's file (asked through
// dpkg-query, the database's own reader; `admin_folder` names another database than the
// system's). They are then the package manager's to replace, so the update chain leaves them
// alone whatever the folder's rights and markers say. Programs no package names, or a system
// without dpkg, are not owned. Blocks for the query, a fraction of a second.
bool package_owns_programs_in(const std::filesystem::path& program_folder,
                              const std::filesystem::path& admin_folder = {});

}  // namespace presslane
