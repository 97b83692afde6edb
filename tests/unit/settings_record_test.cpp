#include "common/settings_record.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "fakes/temp_dir.h"

namespace presslane {
namespace {

// The main window and the settings dialog read the flag differently, as they always have: an old
// file must open in both as it did.
TEST(SettingsRecord, EachWindowReadsTheFlagAsItAlwaysHas) {
    struct Case {
        const char* line;
        const char* start_page;
        std::optional<std::string> popups;
        bool blocked;  // the main window
        bool checked;  // the settings dialog's box
    };
    const Case cases[] = {
        {"http://a.kr/|1", "http://a.kr/", "1", true, true},
        {"http://a.kr/|0", "http://a.kr/", "0", false, false},
        {"http://a.kr/", "http://a.kr/", std::nullopt, true, false},
        {"http://a.kr/|", "http://a.kr/", "", true, false},
        {"http://a.kr/|2", "http://a.kr/", "2", false, true},
        {"http://a.kr/|abc", "http://a.kr/", "abc", true, false},
        {"|1|extra", "", "1", true, true},
        {"", "", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SettingsRecord record = SettingsRecord::parse(c.line);
        EXPECT_EQ(record.start_page, c.start_page);
        EXPECT_EQ(record.popups, c.popups);
        EXPECT_EQ(record.popups_blocked(), c.blocked);
        EXPECT_EQ(record.popups_checked(), c.checked);
    }
}

TEST(SettingsRecord, WritesOneLineWithTheFlagAsStoredAndABarInTheAddressEncoded) {
    TempDir dir;
    const SettingsFile file(dir.path());
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.read(), (SettingsRecord{"", std::nullopt}));

    ASSERT_TRUE(file.write({"http://x.kr/?q=a|b", "abc"}));
    {
        // Closed before the next write: Windows does not replace a file that is open.
        std::ifstream in(dir.path() / "lane_desk_setting.res", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes, "http://x.kr/?q=a%7Cb|abc\r\n");
    }
    EXPECT_EQ(file.read(), (SettingsRecord{"http://x.kr/?q=a%7Cb", "abc"}));

    ASSERT_TRUE(file.write({"http://y.kr/", std::nullopt}));
    EXPECT_EQ(file.read(), (SettingsRecord{"http://y.kr/", "0"}));
}

}  // namespace
}  // namespace presslane
