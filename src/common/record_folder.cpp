/*
 * Decides where the record files live. of_process gathers the environment, user_data_folder turns
 * it into the user's data folder, and record_place picks between that folder and the program
 * folder. prepare_record_folder creates the folder, for installed copies only.
 */
#include "common/record_folder.h"

#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "common/folder_access.h"

namespace presslane {
namespace {

std::string env_text(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty string.
    return value ? value : "";
}

}  // namespace

UserEnvironment UserEnvironment::of_process() {
    UserEnvironment env{env_text("XDG_DATA_HOME"), env_text("HOME"), {}};
#ifdef _WIN32
    if (const wchar_t* app_data = _wgetenv(L"APPDATA"); app_data && *app_data)
        env.app_data = std::filesystem::path(app_data).string();
#else
    // When HOME is unset or empty, the home folder comes from the password database entry of the
    // real user id.
    if (env.home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
            env.home = user->pw_dir;
    }
#endif
    return env;
}

std::filesystem::path user_data_folder(const UserEnvironment& env) {
#ifdef _WIN32
    if (!env.app_data.empty()) return std::filesystem::path(env.app_data) / "PressLane";
    return {};
#else
    // A relative or empty XDG_DATA_HOME is skipped, and so is a relative HOME.
    if (const std::filesystem::path data(env.xdg_data_home); data.is_absolute())
        return data / "presslane";
    if (const std::filesystem::path home(env.home); home.is_absolute())
        return home / ".local" / "share" / "presslane";
    return {};
#endif
}

RecordPlace record_place(const std::filesystem::path& program_folder, const UserEnvironment& env) {
    std::error_code ec;
    // Errors are ignored here: a marker that cannot be checked counts as absent.
    const bool packaged = std::filesystem::exists(program_folder / kInstalledMarker, ec);
    if (!packaged && (std::filesystem::exists(program_folder / kPortableMarker, ec) ||
                      folder_is_writable(program_folder))) {
        return {false, program_folder};
    }
    const std::filesystem::path data = user_data_folder(env);
    // With a read-only program folder, no markers, XDG_DATA_HOME unset and HOME=/home/a, the
    // result is installed with /home/a/.local/share/presslane.
    return {true, data.empty() ? program_folder : data};
}

bool prepare_record_folder(const RecordPlace& place) {
    return !place.installed || make_private_folder(place.folder);
}

}  // namespace presslane
