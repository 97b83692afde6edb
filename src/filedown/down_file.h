#pragma once

#include <cstdio>
#include <filesystem>

namespace presslane {

// The file a download is written to (a host's scratch file such as "temp_file.exe"), made anew:
// whatever holds its name (a file a killed run left, or a symbolic link planted in its place) is
// removed first and never followed, and the file is created only when nothing has taken the name
// meanwhile (O_CREAT|O_EXCL|O_NOFOLLOW; CREATE_NEW on Windows). Open for writing raw bytes; null
// when it cannot be made.
std::FILE* create_down_file(const std::filesystem::path& path);

}  // namespace presslane
