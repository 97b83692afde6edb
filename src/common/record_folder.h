#pragma once

#include <filesystem>
#include <string>

namespace presslane {

// Where a copy of the program keeps its record files, decided once at start and nowhere else.
//
// A portable copy lives in a folder of its own that it may write to: its record files lie beside
// the program and it updates itself. An installed copy lives in a folder the user cannot write to
// (a system package under /usr): its record files lie in the user's data folder, and the system's
// packages bring its updates. A marker file in the program folder settles the choice whatever the
// folder's rights: the package's own marker makes a copy installed for every account, root
// included (which may write to any folder); the user's portable marker keeps a copy portable.
struct RecordPlace {
    bool installed = false;
    // The folder of the record files: the program folder, or the user's data folder.
    std::filesystem::path folder;
};

// The marker file of a portable copy, in the program folder.
inline constexpr const char* kPortableMarker = "portable.txt";
// The marker file a system package puts in its program folder. It is read first: a package's
// folder stays installed even with a portable marker in it.
inline constexpr const char* kInstalledMarker = "installed.txt";

// What the choice reads of the user's environment; empty means unset.
struct UserEnvironment {
    std::string xdg_data_home;
    std::string home;
    // %APPDATA%, read on Windows only.
    std::string app_data;

    // This process's environment (the password database's home folder when HOME is unset).
    static UserEnvironment of_process();
};

// The user's data folder of the program: "$XDG_DATA_HOME/presslane", or
// "$HOME/.local/share/presslane" when XDG_DATA_HOME is unset, empty or not an absolute path (the
// base-directory rules); "%APPDATA%\PressLane" on Windows. Empty when no such folder is known.
std::filesystem::path user_data_folder(const UserEnvironment& env);

// The choice for the program folder: installed when the folder holds the installed marker;
// otherwise portable when it holds the portable marker or can be written to, installed otherwise.
// An installed copy without a known data folder keeps the program folder (its records then cannot
// be written, and nothing is written anywhere else).
RecordPlace record_place(const std::filesystem::path& program_folder, const UserEnvironment& env);

// Creates the installed copy's data folder (and its missing parents, owner-only as the
// base-directory rules ask) before anything is written; false when it cannot be made. A portable
// copy's folder exists already.
bool prepare_record_folder(const RecordPlace& place);

}  // namespace presslane
