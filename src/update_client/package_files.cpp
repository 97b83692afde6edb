#include "update_client/package_files.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace presslane {
namespace {

#ifndef _WIN32
// dpkg-query reads a search pattern: the path's own *, ?, [ and \ are escaped to stand for
// themselves.
std::string literal_pattern(const std::string& path) {
    std::string pattern;
    for (const char c : path) {
        if (c == '*' || c == '?' || c == '[' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// True when dpkg-query names a package that owns the file; false when it names none, cannot be
// started or fails.
bool dpkg_owns(const std::string& file, const std::filesystem::path& admin_folder) {
    std::vector<std::string> args{"dpkg-query"};
    if (!admin_folder.empty()) args.push_back("--admindir=" + admin_folder.string());
    args.insert(args.end(), {"--search", "--", literal_pattern(file)});
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "dpkg-query", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

}  // namespace

bool package_owns_programs_in(const std::filesystem::path& program_folder,
                              const std::filesystem::path& admin_folder) {
#ifdef _WIN32
    (void)program_folder;
    (void)admin_folder;
    return false;
#else
    // A package names a file by the path it put it at; the program knows its folder by its real
    // path.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(program_folder, ec);
    if (ec) folder = program_folder;
    folder = folder.lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    for (const char* program : {"lane_desk", "update"}) {
        if (dpkg_owns((folder / program).string(), admin_folder)) return true;
    }
    return false;
#endif
}

}  // namespace presslane
