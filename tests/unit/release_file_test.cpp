#include "update_client/release_file.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "fakes/temp_dir.h"

namespace presslane {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The file checked is the file installed: nothing put under its name after it was opened is.
TEST(ReleaseFileTest, ReplacesWithTheFileItOpenedOrNotAtAll) {
    TempDir dir;
    const fs::path scratch = dir.path() / "temp_file.exe", target = dir.path() / "lane_desk";
    write_file(target, "old");
    write_file(scratch, "checked");
    {
        ReleaseFile file(scratch);
        ASSERT_TRUE(file.is_open());
        std::array<std::uint8_t, 64> bytes{};
        EXPECT_EQ(file.read_at(2, bytes), std::optional<std::size_t>(5));
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "ecked");
        std::error_code ec;
        fs::remove(scratch, ec);
#ifdef _WIN32
        // Nobody may take the name away while it is open.
        EXPECT_TRUE(ec);
        EXPECT_TRUE(file.replace(target));
#else
        write_file(scratch, "swapped in");
        EXPECT_FALSE(file.replace(target));
#endif
    }
#ifdef _WIN32
    EXPECT_EQ(read_file(target), "checked");
    write_file(scratch, "swapped in");
#else
    EXPECT_EQ(read_file(target), "old");
#endif
    EXPECT_TRUE(ReleaseFile(scratch).replace(target));
    EXPECT_EQ(read_file(target), "swapped in");
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_FALSE(ReleaseFile(scratch).is_open());
    EXPECT_FALSE(ReleaseFile(dir.path()).is_open());
#ifndef _WIN32
    // A link is not opened through.
    fs::create_symlink(target, scratch);
    EXPECT_FALSE(ReleaseFile(scratch).is_open());
#endif
}

}  // namespace
}  // namespace presslane
