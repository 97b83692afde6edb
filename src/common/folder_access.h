#pragma once

#include <filesystem>

namespace presslane {

// Whether this process may create files in the folder (rights, a read-only file system).
bool folder_is_writable(const std::filesystem::path& folder);

// Creates the folder and its missing parents, each readable and writable by the user alone; true
// when the folder exists afterwards.
bool make_private_folder(const std::filesystem::path& folder);

}  // namespace presslane
