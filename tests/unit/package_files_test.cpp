#include "update_client/package_files.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fakes/temp_dir.h"

namespace presslane {
namespace {

// A dpkg database of its own, asked through the real dpkg-query: installed packages and their
// file lists.
class PackageDatabase : public ::testing::Test {
protected:
    PackageDatabase() {
        std::filesystem::create_directories(admin.path() / "info");
        std::filesystem::create_directories(admin.path() / "updates");
        std::ofstream status(admin.path() / "status", std::ios::binary);
        for (const char* package : {"coreutils", "libfoo1", "presslane", "other"}) {
            status << "Package: " << package
                   << "\nStatus: install ok installed\nPriority: optional\nSection: misc\n"
                      "Maintainer: M <m@example.org>\nArchitecture: amd64\nVersion: 1.0\n"
                      "Description: d\n\n";
        }
        list("coreutils", "/.\n/usr\n/usr/bin\n/usr/bin/ls\n");
        list("libfoo1", "/usr/lib/foo\n/usr/lib/foo/libfoo.so.1\n/usr/lib/foo/update\n");
        list("other", "/opt/presslane/lane_desk.bak\n/opt/presslane/old/lane_desk\n");
    }
    void list(const std::string& package, const std::string& text) {
        std::ofstream(admin.path() / "info" / (package + ".list"), std::ios::binary) << text;
    }

    TempDir admin;
};

TEST_F(PackageDatabase, OwnsTheProgramsAPackageNames) {
    list("presslane",
         "/.\n/usr\n/usr/lib\n/usr/lib/presslane\n/usr/lib/presslane/installed.txt\n"
         "/usr/lib/presslane/lane_desk\n/usr/lib/presslane/update\n");
    EXPECT_TRUE(package_owns_programs_in("/usr/lib/presslane", admin.path()));
    EXPECT_TRUE(package_owns_programs_in("/usr/lib/presslane/", admin.path()));
    // Either program is enough.
    EXPECT_TRUE(package_owns_programs_in("/usr/lib/foo", admin.path()));
}

TEST_F(PackageDatabase, DoesNotOwnOtherFolders) {
    list("presslane", "/usr/lib/presslane\n");
    const char* folders[] = {// Only the folder is named, none of its programs.
                             "/usr/lib/presslane",
                             // A parent or a longer name of a folder whose program is named.
                             "/usr/lib", "/usr/lib/fo", "/usr/lib/foobar",
                             // Names that only begin or end like a program's.
                             "/opt/presslane", "/opt",
                             // A name that would be a pattern matching a named program.
                             "/usr/lib/fo?", "/usr/lib/*",
                             // A portable copy.
                             "/home/u/presslane"};
    for (const char* folder : folders) {
        EXPECT_FALSE(package_owns_programs_in(folder, admin.path())) << folder;
    }
}

TEST(PackageFiles, WithoutADatabaseNothingIsOwned) {
    TempDir empty;
    EXPECT_FALSE(package_owns_programs_in("/usr/lib/presslane", empty.path() / "missing"));
}

}  // namespace
}  // namespace presslane
