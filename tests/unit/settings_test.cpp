/*
 * Tests the settings dialog controller against fakes, and on non-Windows builds also the
 * freedesktop start-up entry and the lookup of its folder. The fixture builds the controller
 * lazily through dialog(), which calls load() once; the close callback counts closes and calls
 * unload(), so closing routes also run the unload path. Each test works in its own temporary
 * folder holding the start-page file, the channel file, the channel book and the window geometry
 * file. Main-window setters and event pumping write to one shared log, so a test can check the
 * order in which they happen.
 */
#include "settings/settings_controller.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "common/cp949.h"
#include "common/record_file.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_control.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_item_list.h"
#include "fakes/fake_platform.h"
#ifndef _WIN32
#include "fakes/file_size_limit.h"
#endif
#include "fakes/temp_dir.h"
#include "settings/auto_start.h"
#ifndef _WIN32
#include "settings/linux/xdg_auto_start.h"
#endif

namespace presslane {
namespace {

// Binary mode keeps "\r\n" exactly as given on every platform; the temporary stream truncates any
// old file and is closed at the end of the statement, so the bytes are on disk before the next
// read.
void write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The Run values as a map; every call is logged, and `on_read` lets a test look at the dialog at
// the moment the entry is read.
struct FakeAutoStart : AutoStart {
    // Only the exact kValuePath finds the value; any other path reads as no entry. The call is
    // logged before on_read runs, so a test sees the dialog's state at the moment of the read.
    std::string ReadKey(const std::string& path) override {
        log.push_back("read " + path);
        if (on_read) on_read();
        return path == kValuePath ? value : std::string();
    }
    // Registering replaces the single stored value, and the log keeps the name so a test can check
    // the exact value name used.
    void register_program(const std::string& name, const std::string& program) override {
        log.push_back("register " + name + " " + program);
        value = program;
    }
    // Clearing the value makes the next read report no entry.
    void unregister_program(const std::string& name) override {
        log.push_back("unregister " + name);
        value.clear();
    }
    // The one Run value the fake holds; empty means no entry.
    std::string value;
    std::vector<std::string> log;
    // May be empty; ReadKey tests it before calling.
    std::function<void()> on_read;
};

// A window frame that records the order of its setters; `refuse` makes it ignore them, as a
// maximised window does.
struct LoggingWindow : FakeControl {
    void set_left(int v) override {
        record("left", v, [&] { x = v; });
    }
    void set_top(int v) override {
        record("top", v, [&] { y = v; });
    }
    void set_width(int v) override {
        record("width", v, [&] { w = v; });
    }
    void set_height(int v) override {
        record("height", v, [&] { h = v; });
    }
    // The call is logged even when refused, so the log shows what was asked, not what took effect.
    template <typename F>
    void record(const char* what, int v, F apply) {
        log->push_back(std::string(what) + " " + std::to_string(v));
        if (!refuse) apply();
    }
    // Dereferenced on every setter call, so it must point at a log before any setter runs; the
    // fixture sets it in its constructor.
    std::vector<std::string>* log = nullptr;
    bool refuse = false;
};

// Holds a space and non-ASCII characters, so the start-up entry has to quote and keep it intact.
constexpr char kProgram[] = "/opt/프레스 레인/lane_desk";

class SettingsDialogTest : public ::testing::Test {
protected:
    // The help picture starts hidden so show_help() must turn it on. The browser's title and
    // address feed the current-page button and its tooltip, and the pump's events go into the
    // shared log beside the window setters.
    SettingsDialogTest() {
        window[SettingsControl::HelpPicture].shown = false;
        browser.title = "오늘의 신문";
        browser.url = "http://news.test/today";
        main_window.log = &log;
        pump.on_event = [this] { log.push_back("events"); };
    }
    // Files written before the first call are what load() sees; a test resets dialog_ to load
    // again from fresh files.
    SettingsController& dialog() {
        if (!dialog_) {
            dialog_ = std::make_unique<SettingsController>(
                window.controls,
                SettingsController::Ports{channels, popup_check, auto_start_check, dialogs, pump,
                                          screen, auto_start, browser, main_window},
                SettingsController::Addresses{"http://home.test/", "http://shop.test/",
                                              "http://stand.test/"},
                dir.path(), kProgram, [this] {
                    ++closes;
                    // Closing unloads, so ok() and cancel() both reach unload() through this
                    // callback.
                    dialog_->unload();
                });
            dialog_->load();
        }
        return *dialog_;
    }
    std::filesystem::path settings() const { return dir.path() / "lane_desk_setting.res"; }
    std::filesystem::path radio() const { return dir.path() / "lane_desk_setting_radio.res"; }
    std::string& text(SettingsControl control) { return window[control].text; }

    TempDir dir;
    FakeControls<SettingsControl> window;
    FakeItemList channels;
    FakeCheckBox popup_check, auto_start_check;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeScreen screen;
    FakeAutoStart auto_start;
    FakeBrowser browser;
    LoggingWindow main_window;
    std::vector<std::string> log;
    int closes = 0;
    // Declared last, so it is destroyed first, before the fakes it refers to.
    std::unique_ptr<SettingsController> dialog_;
};

// An empty start page with the box off is written as "|0" with a CRLF ending, and ok() closes
// exactly once.
TEST_F(SettingsDialogTest, WithoutFilesOpensEmptyAndOkWritesAnEmptyStartPageWithPopupsAllowed) {
    dialog();
    EXPECT_EQ(text(SettingsControl::StartPageBox), "");
    EXPECT_FALSE(popup_check.checked());
    EXPECT_EQ(text(SettingsControl::AutoPlayChoice), "");
    EXPECT_TRUE(channels.entries.empty());
    EXPECT_FALSE(auto_start_check.checked());

    dialog().ok();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(bytes_of(settings()), "|0\r\n");
    // An empty channel is an empty line: nothing plays at start.
    EXPECT_EQ(bytes_of(radio()), "\r\n");
}

TEST_F(SettingsDialogTest, SecondFieldTurnsTheBoxOnOnlyForANumberOtherThanZero) {
    const struct {
        const char* line;
        const char* start_page;
        bool on;
    } cases[] = {
        {"http://a.kr/|1\r\n", "http://a.kr/", true},
        {"http://a.kr/|0\r\n", "http://a.kr/", false},
        {"http://a.kr/|2|x\r\n", "http://a.kr/", true},
        {"http://a.kr/|-1", "http://a.kr/", true},
        {"http://a.kr/| 1 ", "http://a.kr/", true},
        {"http://a.kr/|0.0", "http://a.kr/", false},
        {"http://a.kr/|yes", "http://a.kr/", false},
        {"http://a.kr/|", "http://a.kr/", false},
        {"http://a.kr/", "http://a.kr/", false},
        {"\r\nhttp://b.kr/|1\r\n", "", false},
        // Written by a reader that took a "|" of the address as the separator.
        {"http://c.kr/?a|1|0", "http://c.kr/?a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        write(settings(), c.line);
        // The box text and check value are cleared too, so each case's result comes from its own
        // load and not from the case before.
        dialog_.reset();
        text(SettingsControl::StartPageBox).clear();
        popup_check.value = false;
        dialog();
        EXPECT_EQ(text(SettingsControl::StartPageBox), c.start_page);
        EXPECT_EQ(popup_check.checked(), c.on);
    }
}

// The file is read as CP949 and shown as UTF-8 text; apply() writes without closing, and a "|" in
// the address is written as %7C so the line still splits into exactly two fields.
TEST_F(SettingsDialogTest, OkAndApplyWriteTheStartPageInCp949AndABarInItCannotSplitTheLine) {
    write(settings(), cp949::encode("http://신문.kr/|0\r\n"));
    dialog();
    EXPECT_EQ(text(SettingsControl::StartPageBox), "http://신문.kr/");

    text(SettingsControl::StartPageBox) = "http://x.kr/?q=a|1";
    popup_check.value = false;
    dialog().apply();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(bytes_of(settings()), "http://x.kr/?q=a%7C1|0\r\n");
    // Every reader takes field 1 and field 2 of the first line: the address stays whole (and
    // opens the same page) and the popup flag is the box's.
    const Record line = split_fields(RecordFile(settings()).first_line());
    EXPECT_EQ(line, (Record{"http://x.kr/?q=a%7C1", "0"}));

    text(SettingsControl::StartPageBox) = "http://신문.kr/";
    popup_check.value = true;
    dialog().ok();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(bytes_of(settings()), cp949::encode("http://신문.kr/|1\r\n"));
}

#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
// The size limit equals the old line's length, so the longer new line cannot be written. apply()
// and ok() each show one error box, the file keeps its old bytes, and ok() does not close after a
// failed save.
TEST_F(SettingsDialogTest, AFailedSaveSaysSoKeepsTheFileAndTheDialogOpen) {
    const std::string before = "http://old.kr/|1\r\n";
    write(settings(), before);
    dialog();
    text(SettingsControl::StartPageBox) = "http://a-much-longer-start-page.kr/";
    {
        // The limit lasts only for this block.
        FileSizeLimit full(before.size());
        dialog().apply();
        dialog().ok();
    }
    EXPECT_EQ(bytes_of(settings()), before);
    EXPECT_EQ(closes, 0);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.text, "파일에 저장하지 못했습니다.");
        EXPECT_EQ(box.title, "에러");
    }
}
#endif

// cancel() leaves the start-page file as it was but writes the chosen channel in CP949. The
// removal afterwards checks that a second unload() writes nothing, since the channel file stays
// gone.
TEST_F(SettingsDialogTest, CancelKeepsTheStartPageButSavesTheChannelOnce) {
    write(settings(), "http://old.kr/|1\r\n");
    write(radio(), cp949::encode("KBS 1라디오\r\n"));
    dialog();
    EXPECT_EQ(text(SettingsControl::AutoPlayChoice), "KBS 1라디오");
    text(SettingsControl::StartPageBox) = "http://new.kr/";
    popup_check.value = false;
    text(SettingsControl::AutoPlayChoice) = "MBC FM4U";
    dialog().cancel();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(bytes_of(settings()), "http://old.kr/|1\r\n");
    EXPECT_EQ(bytes_of(radio()), cp949::encode("MBC FM4U\r\n"));

    // Any later close route finds the dialog unloaded already.
    std::filesystem::remove(radio());
    dialog().unload();
    EXPECT_FALSE(std::filesystem::exists(radio()));
}

// An empty channel is saved as a bare CRLF, whose first line reads back empty.
TEST_F(SettingsDialogTest, EmptyingTheChannelTurnsAutoPlayOff) {
    write(radio(), "MBC FM4U\r\n");
    dialog();
    text(SettingsControl::AutoPlayChoice).clear();
    dialog().unload();
    EXPECT_EQ(bytes_of(radio()), "\r\n");
    EXPECT_EQ(RecordFile(radio()).first_line(), "");
}

// The channel name is the second field of each book line. Empty, blank and one-field lines are
// skipped, duplicates stay in file order, a last line without CRLF is still read, and the old list
// entry is replaced.
TEST_F(SettingsDialogTest, ChannelNamesComeFromTheBookInFileOrderWithDuplicates) {
    channels.entries = {"left over"};
    write(dir.path() / "radiobook.res", cp949::encode("2005-01-01|KBS|mms://a\r\n"
                                                      "\r\n"
                                                      "   \r\n"
                                                      "no second field\r\n"
                                                      "2005-01-02|MBC|mms://b\r\n"
                                                      "2005-01-03|KBS|mms://c\r\n"
                                                      "2005-01-04|교통방송"));
    dialog();
    EXPECT_EQ(channels.entries, (std::vector<std::string>{"KBS", "MBC", "KBS", "교통방송"}));
}

// Opening sets the current-page tooltip, fills the list and picks the channel before reading the
// start-up entry. An entry naming another program path is registered again with kProgram, with no
// message box: the log shows one read, then one register.
TEST_F(SettingsDialogTest, OpeningFillsTheControlsInOrderThenRewritesAnEntryItFinds) {
    write(dir.path() / "radiobook.res", "d|KBS|mms://a\r\n");
    write(radio(), "KBS\r\n");
    auto_start.value = "/old/folder/lane_desk";
    auto_start.on_read = [this] {
        // The entry is read last, after the tooltip, the list and the channel are in place.
        EXPECT_EQ(window[SettingsControl::CurrentPageButton].tip,
                  "오늘의 신문 -> 첫페이지로 설정합니다");
        EXPECT_EQ(channels.entries, (std::vector<std::string>{"KBS"}));
        EXPECT_EQ(text(SettingsControl::AutoPlayChoice), "KBS");
    };
    dialog();
    EXPECT_TRUE(auto_start_check.checked());
    EXPECT_EQ(auto_start.log,
              (std::vector<std::string>{std::string("read ") + AutoStart::kValuePath,
                                        std::string("register 프레스레인 ") + kProgram}));
    EXPECT_EQ(auto_start.value, kProgram);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Without an entry, opening only reads; the box then registers or unregisters at once, and
// cancel() does not undo it.
TEST_F(SettingsDialogTest, WithoutAnEntryTheBoxIsOffAndNothingIsWrittenUntilItIsClicked) {
    dialog();
    EXPECT_FALSE(auto_start_check.checked());
    EXPECT_EQ(auto_start.log.size(), 1u);

    auto_start_check.value = true;
    dialog().follow_auto_start_check();
    EXPECT_EQ(auto_start.value, kProgram);
    auto_start_check.value = false;
    dialog().follow_auto_start_check();
    EXPECT_EQ(auto_start.log.back(), "unregister 프레스레인");
    // Cancelling does not undo the box's action.
    auto_start_check.value = true;
    dialog().follow_auto_start_check();
    dialog().cancel();
    EXPECT_EQ(auto_start.value, kProgram);
}

// Each start-page button only sets the text box; no settings file is written until ok() or
// apply().
TEST_F(SettingsDialogTest, StartPageButtonsOnlyReplaceTheText) {
    dialog();
    const struct {
        void (SettingsController::*click)();
        const char* address;
    } cases[] = {
        {&SettingsController::use_home_page, "http://home.test/"},
        {&SettingsController::use_newspaper_shop, "http://shop.test/"},
        {&SettingsController::use_newsstand, "http://stand.test/"},
        {&SettingsController::use_blank_page, "about: blank"},
        {&SettingsController::use_current_page, "http://news.test/today"},
    };
    for (const auto& c : cases) {
        (dialog().*c.click)();
        EXPECT_EQ(text(SettingsControl::StartPageBox), c.address);
    }
    EXPECT_FALSE(std::filesystem::exists(settings()));
}

// The numbers put the window's right edge at 14600 + 14200 = 28800, the work area's width, with
// height 15100, which is 500 less than the work area's 15600. Events are pumped while the geometry
// file still exists, then the setters run, and the file is gone afterwards.
TEST_F(SettingsDialogTest, ResetForgetsTheGeometryFirstThenPlacesTheMainWindowAtTheRight) {
    write(dir.path() / "lane_desk_x_y_setting.res", "0|0|9000|9000\r\n");
    screen.screen = {28800, 16200};
    screen.work = {28800, 15600};
    dialog();
    pump.on_event = [this] {
        log.push_back(std::filesystem::exists(dir.path() / "lane_desk_x_y_setting.res")
                          ? "events, file kept"
                          : "events, file gone");
    };
    dialog().reset_window_size();
    EXPECT_EQ(log, (std::vector<std::string>{"events, file kept", "width 14200", "left 14600",
                                             "top 0", "height 15100"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lane_desk_x_y_setting.res"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "프레스레인 기본설정 크기로 설정되었습니다");
    EXPECT_EQ(dialogs.boxes[0].title, "결과");
}

// Even when the window ignores its setters and keeps width 9000, the geometry file is removed and
// the result box still shows.
TEST_F(SettingsDialogTest, ResetForgetsTheGeometryEvenWhenTheWindowRefusesTheNewSize) {
    write(dir.path() / "lane_desk_x_y_setting.res", "0|0|9000|9000\r\n");
    main_window.refuse = true;
    main_window.w = 9000;
    dialog().reset_window_size();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lane_desk_x_y_setting.res"));
    EXPECT_EQ(main_window.w, 9000);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

// The download button does nothing but show a message box.
TEST_F(SettingsDialogTest, HelpPictureAndUnofferedDownload) {
    dialog().show_help();
    EXPECT_TRUE(window[SettingsControl::HelpPicture].shown);
    dialog().hide_help();
    EXPECT_FALSE(window[SettingsControl::HelpPicture].shown);

    dialog().download_verified_channels();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "현재 이 기능은 제공되지 않습니다");
    EXPECT_EQ(dialogs.boxes[0].text,
              "죄송합니다\r\n\r\n당분간 마케팅 계약이 성립된 방송사들을 중심으로 채널을 "
              "공유하도록 하겠습니다");
}

#ifndef _WIN32  // the start-up entry of a freedesktop session
// The autostart folder sits under config/ in a fresh temporary folder and does not exist until
// something is registered.
class XdgAutoStartTest : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return dir.path() / "config" / "autostart"; }
    std::filesystem::path entry() const { return folder() / "presslane.desktop"; }
    std::string read() { return start.ReadKey(AutoStart::kValuePath); }

    TempDir dir;
    XdgAutoStart start{folder()};
};

// Registering writes the whole desktop entry, and reading takes the program back from its Exec
// line. The Run path matches regardless of case and with the hive written out, while other value
// names and HKCU read as empty. Registering again leaves exactly one file in the folder, and a
// second unregister with no file stays silent.
TEST_F(XdgAutoStartTest, OnWritesAnEntryThatStartsTheProgramAndOffRemovesIt) {
    start.register_program(AutoStart::kValueName, "/opt/presslane/lane_desk");
    EXPECT_EQ(bytes_of(entry()),
              "[Desktop Entry]\nType=Application\nName=프레스레인\n"
              "Exec=/opt/presslane/lane_desk\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(read(), "/opt/presslane/lane_desk");
    // The registry's names ignore case and may spell the hive out; other values do not exist.
    EXPECT_EQ(start.ReadKey("hklm\\software\\microsoft\\windows\\currentversion\\run\\프레스레인"),
              "/opt/presslane/lane_desk");
    EXPECT_EQ(start.ReadKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"
                            "\\프레스레인"),
              "/opt/presslane/lane_desk");
    EXPECT_EQ(start.ReadKey("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\other"), "");
    EXPECT_EQ(start.ReadKey("HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\프레스레인"),
              "");

    // On again writes the same entry anew and leaves no scratch file behind.
    start.register_program(AutoStart::kValueName, "/opt/presslane/lane_desk");
    EXPECT_EQ(read(), "/opt/presslane/lane_desk");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()),
                            std::filesystem::directory_iterator()),
              1);

    start.unregister_program(AutoStart::kValueName);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    EXPECT_EQ(read(), "");
    start.unregister_program(AutoStart::kValueName);
    EXPECT_EQ(read(), "");
}

// A path with blanks is quoted. Inside the quotes a double quote is written as two backslashes and
// the quote, and a backslash as four backslashes. A percent sign is always doubled, quoted or not.
// The cases without an expected Exec line only check that the path reads back unchanged.
TEST_F(XdgAutoStartTest, ProgramPathsWithReservedCharactersRoundTrip) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/home/u/My Apps/프레스 레인/lane_desk", "Exec=\"/home/u/My Apps/프레스 레인/lane_desk\""},
        {"/opt/a\"b'c\\d/100%/lane_desk", "Exec=\"/opt/a\\\\\"b'c\\\\\\\\d/100%%/lane_desk\""},
        {"/opt/50%/lane_desk", "Exec=/opt/50%%/lane_desk"},
        {"/opt/$HOME`x`#(1);&|<>~*?/lane_desk", nullptr},
        {"/opt/tab\there/new\nline/lane_desk", nullptr},
        {"/opt/ends with blank /lane_desk ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        start.register_program(AutoStart::kValueName, c.path);
        if (c.exec) {
            EXPECT_NE(bytes_of(entry()).find(std::string("\n") + c.exec + "\n"), std::string::npos);
        }
        EXPECT_EQ(read(), c.path);
    }
}

// The program is the first argument of Exec in the [Desktop Entry] group. Blanks around "=" and
// CRLF endings are accepted. In a quoted argument "\s" becomes a blank and four backslashes become
// one. Hidden=true, an autostart flag of false, an unterminated quote, an empty Exec, garbage or
// an empty file all read as no entry.
TEST_F(XdgAutoStartTest, EntriesWrittenByOthersAreReadByTheFormatsRules) {
    const struct {
        const char* content;
        const char* program;
    } cases[] = {
        {"[Desktop Entry]\nExec=/usr/bin/lane_desk --tray %U\n", "/usr/bin/lane_desk"},
        {"[Desktop Entry]\r\nExec = \"/a b/lane_desk\" x\r\n", "/a b/lane_desk"},
        {"[Desktop Entry]\nExec=\"/a\\\\\\\\b\\sc\"\n", "/a\\b c"},
        {"[Desktop Entry]\nHidden=true\nExec=/usr/bin/lane_desk\n", ""},
        {"[Desktop Entry]\nExec=/usr/bin/lane_desk\nX-GNOME-Autostart-enabled=false\n", ""},
        {"[Desktop Entry]\nHidden=false\nExec=/usr/bin/lane_desk\n", "/usr/bin/lane_desk"},
        {"[Desktop Action x]\nExec=/usr/bin/other\n[Desktop Entry]\nName=x\n", ""},
        {"[Desktop Entry]\nExec=\"/unterminated\n", ""},
        {"[Desktop Entry]\nExec=\n", ""},
        {"garbage\x01\xff\n=\n[\n", ""},
        {"", ""},
    };
    std::filesystem::create_directories(folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        write(entry(), c.content);
        EXPECT_EQ(read(), c.program);
    }
}

// A file where the config folder should be, or an empty folder path, makes registering and
// unregistering fail without throwing; reading then finds no entry.
TEST_F(XdgAutoStartTest, AFolderThatCannotBeMadeStaysSilent) {
    write(dir.path() / "config", "a file where the folder should be");
    start.register_program(AutoStart::kValueName, "/opt/lane_desk");
    EXPECT_EQ(read(), "");
    start.unregister_program(AutoStart::kValueName);

    XdgAutoStart nowhere{std::filesystem::path()};
    nowhere.register_program(AutoStart::kValueName, "/opt/lane_desk");
    EXPECT_EQ(nowhere.ReadKey(AutoStart::kValuePath), "");
}

// Sets an environment variable (nullptr: removes it) for the scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is kept only if the variable was set, so the destructor removes a variable
    // that did not exist before.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
    void set(const char* value) {
        if (value) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // The pointer itself is kept, not a copy, so the name must outlive the object; the tests pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An absolute XDG_CONFIG_HOME is used as given; an empty, relative or unset value falls back to
// $HOME/.config.
TEST(DefaultAutostartFolder, FollowsTheBaseDirectoryRules) {
    ScopedEnv home("HOME", "/home/lane");
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const struct {
        const char* config;
        const char* folder;
    } cases[] = {
        {"/xdg/config", "/xdg/config/autostart"},
        {"", "/home/lane/.config/autostart"},
        {"relative/config", "/home/lane/.config/autostart"},
        {nullptr, "/home/lane/.config/autostart"},
    };
    for (const auto& c : cases) {
        config.set(c.config);
        EXPECT_EQ(default_autostart_folder(), std::filesystem::path(c.folder));
    }

    // The entry lands in the session's autostart folder, which need not exist yet.
    TempDir xdg;
    // The fresh temporary folder has no autostart subfolder, so registering has to create it.
    config.set(xdg.path().c_str());
    XdgAutoStart start(default_autostart_folder());
    start.register_program(AutoStart::kValueName, "/opt/lane_desk");
    EXPECT_TRUE(std::filesystem::is_regular_file(xdg.path() / "autostart" / "presslane.desktop"));
    EXPECT_EQ(start.ReadKey(AutoStart::kValuePath), "/opt/lane_desk");
}

// The dialog against the real entry: opening repairs an entry that starts a program moved away.
TEST_F(SettingsDialogTest, OpeningRepairsARealEntryLeftByAMovedProgram) {
    // The real entry lives in its own subfolder. The addresses are empty and there is no close
    // callback because nothing here closes the dialog. Loading finds the old path, registers
    // kProgram instead, and writes it quoted because it contains a blank.
    XdgAutoStart real(dir.path() / "autostart");
    real.register_program(AutoStart::kValueName, "/old place/lane_desk");
    SettingsController form(
        window.controls,
        SettingsController::Ports{channels, popup_check, auto_start_check, dialogs, pump, screen,
                                  real, browser, main_window},
        {}, dir.path(), kProgram, nullptr);
    form.load();
    EXPECT_TRUE(auto_start_check.checked());
    EXPECT_EQ(real.ReadKey(AutoStart::kValuePath), kProgram);
    EXPECT_NE(bytes_of(real.entry_path()).find("Exec=\"/opt/프레스 레인/lane_desk\"\n"),
              std::string::npos);
}
#endif

}  // namespace
}  // namespace presslane
