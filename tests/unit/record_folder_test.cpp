#include "common/record_folder.h"

#include <fstream>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "fakes/temp_dir.h"

namespace presslane {
namespace {

#ifndef _WIN32

TEST(UserDataFolder, FollowsTheBaseDirectoryRules) {
    const struct {
        UserEnvironment env;
        std::filesystem::path expected;
    } cases[] = {
        {{"/data/u", "/home/u", ""}, "/data/u/presslane"},
        {{"", "/home/u", ""}, "/home/u/.local/share/presslane"},
        // A relative XDG_DATA_HOME is to be ignored.
        {{"data/u", "/home/u", ""}, "/home/u/.local/share/presslane"},
        {{"", "", ""}, ""},
        {{"", "relative/home", ""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(user_data_folder(c.env), c.expected) << c.env.xdg_data_home << " " << c.env.home;
    }
}

// record_place for the folder, decided by the user nobody when the test runs as root (root may
// write to any folder): 1 portable beside the program, 2 installed in `expected`, 0 otherwise.
int choice_of_ordinary_user(const std::filesystem::path& folder, const UserEnvironment& env,
                            const std::filesystem::path& expected) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const RecordPlace place = record_place(folder, env);
        if (!place.installed && place.folder == folder) ::_exit(1);
        if (place.installed && place.folder == expected) ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReadOnlyProgramFolder : public ::testing::Test {
protected:
    ReadOnlyProgramFolder() {
        std::filesystem::create_directory(program);
        ::chmod(root.path().c_str(), 0755);
        ::chmod(program.c_str(), 0555);
    }
    ~ReadOnlyProgramFolder() override { ::chmod(program.c_str(), 0755); }

    TempDir root;
    const std::filesystem::path program = root.path() / "presslane";
};

TEST_F(ReadOnlyProgramFolder, IsInstalledWithTheRecordsInTheUsersDataFolder) {
    EXPECT_EQ(choice_of_ordinary_user(program, {"/data/u", "/home/u", ""}, "/data/u/presslane"), 2);
    EXPECT_EQ(
        choice_of_ordinary_user(program, {"", "/home/u", ""}, "/home/u/.local/share/presslane"), 2);
    // Without any home folder the records stay where they are: nothing is written elsewhere.
    EXPECT_EQ(choice_of_ordinary_user(program, {"", "", ""}, program), 2);
}

TEST_F(ReadOnlyProgramFolder, WithTheMarkerFileStaysPortable) {
    ::chmod(program.c_str(), 0755);
    std::ofstream(program / kPortableMarker) << "";
    ::chmod(program.c_str(), 0555);
    EXPECT_EQ(choice_of_ordinary_user(program, {"/data/u", "/home/u", ""}, "/data/u/presslane"), 1);
}

TEST(RecordPlace, AWritableProgramFolderIsPortable) {
    TempDir program;
    const RecordPlace place = record_place(program.path(), {"/data/u", "/home/u", ""});
    EXPECT_FALSE(place.installed);
    EXPECT_EQ(place.folder, program.path());
    // Preparing a portable copy creates nothing.
    EXPECT_TRUE(prepare_record_folder(place));
}

// The package's marker makes its folder installed for whoever may write to it (root, when the
// tests run as root), and wins over a portable marker left beside it.
TEST(RecordPlace, TheInstalledMarkerMakesAWritableFolderInstalled) {
    for (const bool with_portable_marker : {false, true}) {
        TempDir program;
        std::ofstream(program.path() / kInstalledMarker) << "installed\n";
        if (with_portable_marker) std::ofstream(program.path() / kPortableMarker) << "";
        const RecordPlace place = record_place(program.path(), {"/data/u", "/home/u", ""});
        EXPECT_TRUE(place.installed) << with_portable_marker;
        EXPECT_EQ(place.folder, "/data/u/presslane") << with_portable_marker;
    }
}

TEST(RecordPlace, PreparingAnInstalledCopyCreatesItsDataFolderForTheUserAlone) {
    TempDir home;
    const RecordPlace place{true, home.path() / ".local" / "share" / "presslane"};
    ASSERT_TRUE(prepare_record_folder(place));
    for (const auto& folder : {place.folder, place.folder.parent_path()}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    // A second start finds it there.
    EXPECT_TRUE(prepare_record_folder(place));
    // A data folder that cannot be made (its parent is a file) is reported.
    std::ofstream(home.path() / "file") << "x";
    EXPECT_FALSE(prepare_record_folder({true, home.path() / "file" / "presslane"}));
}

#else

TEST(UserDataFolder, IsUnderTheRoamingApplicationData) {
    EXPECT_EQ(user_data_folder({"", "", "C:\\Users\\u\\AppData\\Roaming"}),
              std::filesystem::path("C:\\Users\\u\\AppData\\Roaming") / "PressLane");
    EXPECT_EQ(user_data_folder({"", "", ""}), std::filesystem::path());
}

TEST(RecordPlace, AWritableProgramFolderIsPortable) {
    TempDir program;
    const RecordPlace place = record_place(program.path(), {"", "", "C:\\data"});
    EXPECT_FALSE(place.installed);
    EXPECT_EQ(place.folder, program.path());
}

#endif

}  // namespace
}  // namespace presslane
