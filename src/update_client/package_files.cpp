#include "update_client/package_files.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace presslane {
namespace {

// Whether a line of the list is exactly `path`.
bool names(const std::string& list, const std::string& path) {
    for (std::size_t at = list.find(path); at != std::string::npos; at = list.find(path, at + 1)) {
        const std::size_t end = at + path.size();
        if ((at == 0 || list[at - 1] == '\n') && (end == list.size() || list[end] == '\n'))
            return true;
    }
    return false;
}

}  // namespace

bool package_owns_programs_in(const std::filesystem::path& program_folder,
                              const std::filesystem::path& info_folder) {
    std::error_code ec;
    // The lists name a file by the path the package put it at; the program knows its folder by
    // its real path.
    std::filesystem::path folder = std::filesystem::weakly_canonical(program_folder, ec);
    if (ec) folder = program_folder;
    folder = folder.lexically_normal();
    const std::string programs[] = {(folder / "lane_desk").generic_string(),
                                    (folder / "update").generic_string()};
    for (std::filesystem::directory_iterator it(info_folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".list") continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string list((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        for (const std::string& program : programs) {
            if (names(list, program)) return true;
        }
    }
    return false;
}

}  // namespace presslane
