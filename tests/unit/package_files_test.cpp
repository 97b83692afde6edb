#include "update_client/package_files.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fakes/temp_dir.h"

namespace presslane {
namespace {

// A dpkg information folder with a few packages' file lists.
class PackageLists : public ::testing::Test {
protected:
    PackageLists() {
        list("coreutils.list", "/.\n/usr\n/usr/bin\n/usr/bin/ls\n");
        list("libfoo1:amd64.list", "/usr/lib/foo\n/usr/lib/foo/libfoo.so.1\n/usr/lib/foo/update\n");
        list("presslane.md5sums", "0123  usr/lib/elsewhere/lane_desk\n");
        list("other.list", "/opt/presslane/lane_desk.bak\n/opt/presslane/old/lane_desk\n");
    }
    void list(const std::string& name, const std::string& text) {
        std::ofstream(info.path() / name, std::ios::binary) << text;
    }

    TempDir info;
};

TEST_F(PackageLists, OwnTheProgramsTheyName) {
    list("presslane.list",
         "/.\n/usr\n/usr/lib\n/usr/lib/presslane\n/usr/lib/presslane/installed.txt\n"
         "/usr/lib/presslane/lane_desk\n/usr/lib/presslane/update");
    EXPECT_TRUE(package_owns_programs_in("/usr/lib/presslane", info.path()));
    EXPECT_TRUE(package_owns_programs_in("/usr/lib/presslane/", info.path()));
    // Either program is enough.
    EXPECT_TRUE(package_owns_programs_in("/usr/lib/foo", info.path()));
}

TEST_F(PackageLists, DoNotOwnOtherFolders) {
    const char* folders[] = {
        // Only a folder of the lists, with no file of it named there.
        "/usr/lib/presslane",
        // A parent or a longer name of a listed folder.
        "/usr/lib",
        "/usr/lib/fo",
        "/usr/lib/foobar",
        // A name in a file that is not a list.
        "/usr/lib/elsewhere",
        // A portable copy.
        "/home/u/presslane",
        "/",
    };
    list("presslane.list", "/usr/lib/presslane\n");
    for (const char* folder : folders) {
        EXPECT_FALSE(package_owns_programs_in(folder, info.path())) << folder;
    }
}

TEST(PackageFiles, WithoutAPackageManagerNothingIsOwned) {
    TempDir empty;
    EXPECT_FALSE(package_owns_programs_in("/usr/lib/presslane", empty.path() / "missing"));
    EXPECT_FALSE(package_owns_programs_in("/usr/lib/presslane", empty.path()));
}

}  // namespace
}  // namespace presslane
