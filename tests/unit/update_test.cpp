/*
 * Tests the update path: reading a leading decimal version, deciding whether a server answer
 * offers an upgrade, the version check's question, judging a signed release's version, replacing a
 * file in one step, and the two download windows. HostFixture wires a fake form, progress bar,
 * download control, clock-driven pump, shell, dialogs and network into a ReleaseInstaller. That
 * installer trusts a freshly made minisign key, runs version 4.47 and has already been offered
 * 4.48. `publish` copies a real executable, signs it as a given version, and serves the signature
 * beside the file's address. UpdateController replaces and starts the updater, while
 * UpdaterController closes the running program's window and replaces the program. Tests that
 * expect the process to end catch ProcessEnded, and pump callbacks raise the events that arrive
 * during waits.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "fakes/fake_control.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_inet.h"
#include "fakes/temp_dir.h"
#include "filedown/file_down_control.h"
#include "minisign_tool.h"
#include "update_client/release_installer.h"
#include "update_client/replace_file.h"
#include "update_client/update_controller.h"
#include "update_client/version_check.h"
#include "updater/updater_controller.h"

namespace presslane {
namespace {

// Reads the whole file byte for byte into a string.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates or truncates the file and writes the text as raw bytes.
void write_file(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(LeadingNumber, ComparesDecimalNumbersNotTexts) {
    struct Case {
        const char* text;
        double value;
    };
    // The text is read as a decimal number, not compared as text: "4.100" is 4.1, trailing text
    // after the number is ignored, and text that starts with neither a digit nor whitespace gives
    // 0.
    const Case cases[] = {{"4.47", 4.47}, {"4.5", 4.5},     {"4.100", 4.1}, {"  5.0\r\n", 5.0},
                          {"10", 10},     {"<html>404", 0}, {"", 0},        {"v4.9", 0},
                          {"4.", 4},      {"4.6 new!", 4.6}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << c.text;
    // As numbers, 4.5 is above 4.47 and 4.1 is below it, although a text comparison would order
    // "4.100" differently.
    EXPECT_GT(leading_number("4.5"), leading_number("4.47"));
    EXPECT_LT(leading_number("4.100"), leading_number("4.47"));
}

TEST(OffersUpgrade, OnlyAHigherNumberInAnAnswerOf200) {
    struct Case {
        int status;
        const char* text;
        bool offered;
    };
    const Case cases[] = {
        {200, "4.5", true},
        {200, "  4.5\r\n", true},
        {200, "10", true},
        {200, "4.47", false},
        {200, "4.100", false},
        {200, "", false},
        {200, "<html>5.0</html>", false},
        {200, ".5", false},
        // An error page that begins with a number is no version.
        {404, "404 page not found", false},
        {500, "500 Internal Server Error", false},
        {302, "9.0", false},
        {0, "9.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offers_upgrade(c.status, c.text, "4.47"), c.offered) << c.status << c.text;
}

TEST(VersionCheck, AsksOnlyForAHigherVersionAndAgainOnTheNextCheck) {
    FakeInet inet;
    FakeDialogs dialogs;
    int shown = 0;
    std::string offered;
    VersionCheck check(inet, dialogs, "4.47", "http://127.0.0.1/v.txt",
                       [&](const std::string& text) {
                           ++shown;
                           offered = text;
                       });

    // None of these answers is above 4.47 when read as a number, so none of them raises a
    // question.
    for (const char* lower : {"4.47", "4.100", "<html>Not Found</html>", ""}) {
        inet.otherwise.body = lower;
        check.CheckForUpdate();
    }
    inet.otherwise = FakeInet::Answer::with_status(404, "404 page not found");
    check.CheckForUpdate();
    // A text longer than any version is none, whatever it begins with.
    inet.otherwise =
        FakeInet::Answer::with_status(200, "9.0" + std::string(kMaxVersionTextBytes, ' '));
    check.CheckForUpdate();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(check.ProgramVersion(), "4.47");

    inet.otherwise = FakeInet::Answer::with_status(200, "4.5\r\n");
    // The first check's answer is no and the second's is yes. Both checks ask, but the upgrade
    // callback runs only for the yes, and it receives the raw text including its CR LF.
    dialogs.answers = {false, true};
    check.CheckForUpdate();
    check.CheckForUpdate();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "프레스레인 4.5\r\n 버전이 새로 나왔습니다. 업그레이드 하시겠습니까?");
    EXPECT_EQ(dialogs.boxes[0].title, "업그레이드 버전 알림");
    EXPECT_TRUE(dialogs.boxes[0].question);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(offered, "4.5\r\n");
    EXPECT_EQ(inet.asked.back(), "http://127.0.0.1/v.txt");
}

TEST(ReleaseVersion, OnlyTheOfferedVersionNewerThanTheRunningOne) {
    const struct {
        const char* signed_version;
        const char* offered;
        ReleaseVersion judged;
    } cases[] = {
        {"4.48", "4.48", ReleaseVersion::kAccepted},
        {"4.48", " 4.48\r\n", ReleaseVersion::kAccepted},
        {"5", "5", ReleaseVersion::kAccepted},
        {"4.47", "4.47", ReleaseVersion::kNotOffered},    // the running version itself
        {"4.46", "4.46", ReleaseVersion::kNotOffered},    // older, even when the server says so
        {"4.100", "4.100", ReleaseVersion::kNotOffered},  // 4.1
        {"4.46", "4.48", ReleaseVersion::kNotOffered},    // an old release under a new number
        {"4.49", "4.48", ReleaseVersion::kNotOffered},
        {"4.48", "4.480", ReleaseVersion::kNotOffered},
        {"4.48", "", ReleaseVersion::kNotOffered},
        {"", "4.48", ReleaseVersion::kUnversioned},
        {"4.48x", "4.48", ReleaseVersion::kUnversioned},
        {"x", "4.48", ReleaseVersion::kUnversioned},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judge_release_version(c.signed_version, c.offered, "4.47"), c.judged)
            << c.signed_version << " offered " << c.offered;
}

TEST(VersionCheck, AnActivationDuringTheCheckStartsNoSecondOne) {
    FakeInet inet;
    FakeDialogs dialogs;
    VersionCheck check(inet, dialogs, "4.47", "v", [](const std::string&) {});
    inet.otherwise.body = "9.0";
    // The fake network calls back into the check while its request is open. The nested call must
    // neither send a second request nor ask a second question.
    inet.during_open = [&] { check.CheckForUpdate(); };
    check.CheckForUpdate();
    EXPECT_EQ(inet.asked.size(), 1u);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

TEST(ReplaceFile, SwapsInOneStepAndKeepsTheOldFileOnFailure) {
    TempDir dir;
    const auto target = dir.path() / "lane_desk";
    write_file(target, "old");
    // With no source file, the replace fails and the target keeps its old content.
    EXPECT_FALSE(replace_file(dir.path() / "temp_file.exe", target));
    EXPECT_EQ(read_file(target), "old");

    write_file(dir.path() / "temp_file.exe", "new");
    // A successful replace leaves the new bytes in the target, removes the source, and makes the
    // target executable by its owner.
    EXPECT_TRUE(replace_file(dir.path() / "temp_file.exe", target));
    EXPECT_EQ(read_file(target), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "temp_file.exe"));
    EXPECT_NE(std::filesystem::status(target).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
}

// The download control as a host sees it; the test raises its events.
struct FakeFileDown : FileDownControl {
    bool Working() const override { return working; }
    std::string URL() const override { return url; }
    void set_URL(const std::string& u) override { url = u; }
    std::string DownPath() const override { return path; }
    void set_DownPath(const std::string& p) override { path = p; }
    void FileDownload() override {
        ++downloads;
        if (on_download) on_download();
    }
    void Cancel() override { ++cancels; }
    void set_events(Events) override {}
    void ReadProperties(const PropertyBag&) override {}
    void WriteProperties(PropertyBag&) override {}
    bool working = false;
    std::string url, path;
    int downloads = 0, cancels = 0;
    std::function<void()> on_download;
};

constexpr char kUpdaterUrl[] = "http://127.0.0.1/soft/lane_desk/upgrade/update.exe";
constexpr char kProgramUrl[] = "http://127.0.0.1/soft/lane_desk/upgrade/lane_desk.exe";
constexpr char kVersionUrl[] = "http://127.0.0.1/soft/lane_desk/upgrade/lane_desk_version.txt";

struct HostFixture : ::testing::Test {
    // The size label starts as "None". The version address serves "4.48\r\n", and the installer is
    // told of that same offer before any window uses it.
    HostFixture() {
        form[DownloadControl::SizeValueLabel].text = "None";
        net_temp.served[kVersionUrl] = "4.48\r\n";
        installer.offer("4.48\r\n");
    }
    std::string log() { return form[DownloadControl::LogBox].text; }
    // Publishes a small executable as the file of ADDRESS, signed with the release key as
    // `version` ("" for a signature that names none), and returns its bytes.
    std::string publish(const std::string& address, const std::string& version = "4.48") {
        // The served file is named after the last path segment of the address, for example
        // "update.exe".
        const std::string name = address.substr(address.rfind('/') + 1);
        const std::filesystem::path served = keys.path() / name;
        // /usr/bin/true is a real executable, so a published file passes the installer's check
        // that it is an executable.
        std::filesystem::copy_file("/usr/bin/true", served,
                                   std::filesystem::copy_options::overwrite_existing);
        // The signature is served at the file's address plus ".minisig". Its trusted comment names
        // the version and the file, or it is empty when `version` is "".
        net_temp.served[address + ".minisig"] =
            tool.sign("release", served, false,
                      version.empty() ? "" : "version:" + version + "\tfile:" + name);
        return read_file(served);
    }

    TempDir dir, keys;
    MinisignTool tool{keys.path()};
    FakeControls<DownloadControl> form;
    FakeProgressBar bar;
    FakeFileDown down;
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeShell shell;
    FakeDialogs dialogs;
    FakeInet net_temp = FakeInet::serving();
    // The installer trusts only the key named "release" and compares offers against running
    // version 4.47.
    ReleaseInstaller installer{net_temp, pump, ReleaseSignature(tool.make_key("release")), "4.47"};
};

struct UpdateWindowTest : HostFixture {
    UpdateController window{
        form.controls,        bar,        &down,       installer,
        {pump, clock, shell}, dir.path(), kUpdaterUrl, "http://www.presslane.co.kr/"};
};

TEST_F(UpdateWindowTest, ActivationLogsAndStartsTheDownload) {
    window.activate();
    EXPECT_EQ(down.downloads, 1);
    // The updater is downloaded into temp_file_update.exe inside the program's directory.
    EXPECT_EQ(down.path, (dir.path() / "temp_file_update.exe").string());
    EXPECT_EQ(down.url, "http://127.0.0.1/soft/lane_desk/upgrade/update.exe");
    EXPECT_EQ(log(),
              "업데이트 대상 ▶ 프레스레인 : http://www.presslane.co.kr/\r\n \r\n"
              "업데이트 된 파일을 받습니다.\r\n \r\n업데이트를 시작합니다...\r\n");
    // Activation waits at least 1.4 seconds of fake time through the pump before it returns.
    EXPECT_GE(pump.waited, 1.4);
}

TEST_F(UpdateWindowTest, ProgressShowsTheSizeAndCopesWithSizeZero) {
    window.download_progress(1024, 4000);
    EXPECT_EQ(bar.maximum, 4000);
    EXPECT_EQ(bar.current, 1024);
    EXPECT_EQ(form[DownloadControl::SizeValueLabel].text, "4000 Byte");
    // No length from the server: the bar stays, the size shows what has arrived.
    window.download_progress(2048, 0);
    EXPECT_EQ(bar.maximum, 4000);
    EXPECT_EQ(form[DownloadControl::SizeValueLabel].text, "2048 Byte");
    // A later known total resets the bar's maximum to that total.
    window.download_progress(100, 200);
    EXPECT_EQ(bar.maximum, 200);
    EXPECT_EQ(bar.current, 100);
}

TEST_F(UpdateWindowTest, CompletionReplacesTheUpdaterStartsItAndEnds) {
    write_file(dir.path() / "update", "old updater");
    write_file(dir.path() / "temp_file_update.exe", publish(kUpdaterUrl));
    // A verified download replaces the "update" file with the published bytes, starts it through
    // the shell, and ends the process.
    EXPECT_THROW(window.download_complete(11), ProcessEnded);
    EXPECT_EQ(read_file(dir.path() / "update"), read_file(keys.path() / "update.exe"));
    EXPECT_EQ(shell.started, std::vector<std::string>{(dir.path() / "update").string()});
    EXPECT_EQ(log(), "업데이트가 진행중입니다.\r\n업데이트 파일 다운완료\r\n");
    EXPECT_GE(pump.waited, 2.1);
}

TEST_F(UpdateWindowTest, UnprovenFileIsNotInstalledAndTheWindowStays) {
    write_file(dir.path() / "update", "old updater");
    publish(kUpdaterUrl);
    // The signature is served, but the downloaded bytes are an HTML page rather than the signed
    // file.
    write_file(dir.path() / "temp_file_update.exe", "<html>maintenance</html>");
    // No ProcessEnded is thrown: the window stays open, the old updater is kept, and the rejected
    // temp file is deleted.
    window.download_complete(24);
    EXPECT_EQ(read_file(dir.path() / "update"), "old updater");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "temp_file_update.exe"));
    EXPECT_TRUE(shell.started.empty());
    EXPECT_EQ(log(),
              "업데이트가 진행중입니다.\r\n"
              "받은 파일이 실행 파일이 아니어서 설치하지 않았습니다.\r\n");
}

TEST_F(UpdateWindowTest, ErrorsAreLoggedByCode) {
    // Error codes 0 to 5 each log their own line. Code 6 logs nothing.
    const std::pair<int, const char*> cases[] = {
        {0, "서버를 찾을 수 없습니다.\r\n"},
        {1, "서버에서 파일을 찾을 수 없습니다.\r\n"},
        {2, "서버가 오류로 응답하여 파일을 받지 못했습니다.\r\n"},
        {3, "파일을 받는 중에 연결이 끊기거나 멈추었습니다.\r\n"},
        {4, "이미 작업이 진행중입니다...\r\n"},
        {5, "파일을 저장하지 못했습니다. 디스크 공간을 확인해 주세요.\r\n"},
        {6, ""}};
    for (const auto& [code, text] : cases) {
        form[DownloadControl::LogBox].text.clear();
        window.download_error(std::int16_t(code));
        EXPECT_EQ(log(), text) << code;
    }
}

TEST_F(UpdateWindowTest, CancelStopsOnlyAWriteInProgressAndAlwaysEnds) {
    write_file(dir.path() / "temp_file_update.exe", "partial");
    // With no download working, cancel calls no Cancel on the control and leaves the temp file in
    // place, yet it still ends the process.
    EXPECT_THROW(window.cancel(), ProcessEnded);
    EXPECT_EQ(down.cancels, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "temp_file_update.exe"));

    down.working = true;
    // While a download is working, cancel stops it, deletes the partial file, logs the
    // cancellation and ends.
    EXPECT_THROW(window.cancel(), ProcessEnded);
    EXPECT_EQ(down.cancels, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "temp_file_update.exe"));
    EXPECT_EQ(log(), "취소되었습니다.\r\n");
    write_file(dir.path() / "temp_file_update.exe", "partial");
    // Unloading also deletes a partial temp file before the process ends.
    EXPECT_THROW(window.unload(), ProcessEnded);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "temp_file_update.exe"));
}

// Top-level windows by title, topmost first.
struct FakeWindows : WindowCloser {
    // Window ids are 1-based positions in `titles`, with id 1 being the topmost window.
    std::vector<Window> top_level_windows() override {
        std::vector<Window> ids;
        for (std::size_t i = 0; i < titles.size(); ++i) ids.push_back(i + 1);
        return ids;
    }
    std::string title(Window w) override { return titles.at(w - 1); }
    void send_close(Window w) override { closed.push_back(w); }
    std::vector<std::string> titles;
    std::vector<Window> closed;
};

struct UpdaterTest : HostFixture {
    FakeWindows windows;
    UpdaterController updater{form.controls,
                              bar,
                              &down,
                              installer,
                              {pump, clock, shell, dialogs, windows, net_temp},
                              dir.path(),
                              kProgramUrl,
                              kVersionUrl};
};

TEST_F(UpdaterTest, ClosesOnlyTheFirstWindowWhoseTitleHoldsTheName) {
    struct Case {
        std::vector<std::string> titles;
        std::vector<WindowCloser::Window> closed;
    };
    // The name is 5 Hangul syllables of 3 bytes each in UTF-8, so this title is 250 + 15 = 265
    // bytes long and the name lies past the first 255 bytes.
    const std::string far_name = std::string(250, 'x') + "프레스레인";
    const std::vector<Case> cases = {
        {{"xterm", "설정 - 프레스레인", "프레스레인 [presslane.co.kr]"}, {2}},
        {{"xterm", "PressLane"}, {}},
        {{"프레스레", "뉴스 프레스레인"}, {2}},
        // Only the first 255 bytes of a title are compared.
        {{far_name, "프레스레인"}, {2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        windows.titles = c.titles;
        windows.closed.clear();
        updater.close_window_by_title("프레스레인");
        EXPECT_EQ(windows.closed, c.closed) << ::testing::PrintToString(c.titles);
    }
}

TEST_F(UpdaterTest, RunClosesTheMainProgramInstallsAndAsksOnlyAfterTheDownload) {
    windows.titles = {"프레스레인 [presslane.co.kr]"};
    write_file(dir.path() / "lane_desk", "old program");
    write_file(dir.path() / "temp_file.exe", "left by a run that was killed");
    const std::string released = publish(kProgramUrl);
    bool asked_before_end = false;
    bool stale_file_gone = false;
    // The download outlasts the two-second wait after its start.
    int rounds = 0;
    // When the download starts, the test first notes whether the stale temp file is already gone,
    // then installs a pump callback that completes the download later.
    down.on_download = [&] {
        stale_file_gone = !std::filesystem::exists(dir.path() / "temp_file.exe");
        pump.on_event = [&] {
            // The completion arrives on the 30th pumped event, inside the wait that follows the
            // download's start.
            if (++rounds != 30) return;
            asked_before_end = !dialogs.boxes.empty();
            write_file(dir.path() / "temp_file.exe", released);
            updater.download_complete(11);
        };
    };
    // The single answer, yes, accepts the post-install question, so the shell starts the new
    // program.
    dialogs.answers = {true};
    EXPECT_THROW(updater.load(), ProcessEnded);
    EXPECT_TRUE(stale_file_gone);
    EXPECT_EQ(windows.closed, std::vector<WindowCloser::Window>{1});
    EXPECT_EQ(down.path, (dir.path() / "temp_file.exe").string());
    // No question was asked before the download completed.
    EXPECT_FALSE(asked_before_end);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "업데이트가 완료되었습니다. 실행하시겠습니까?");
    EXPECT_EQ(read_file(dir.path() / "lane_desk"), released);
    EXPECT_EQ(shell.started, std::vector<std::string>{(dir.path() / "lane_desk").string()});
    EXPECT_EQ(log(),
              "업데이트 된 파일을 받는 중입니다 - lane_desk\r\n \r\n"
              "업데이트가 완료되었습니다 - lane_desk\r\n \r\n");
    // The first network request is for the version text, made before the release is judged.
    EXPECT_EQ(net_temp.asked.front(), kVersionUrl);
}

// The version the server names now decides: an older release, one signed without a version, and
// any release while the version text cannot be had are refused, and the program stays as it was.
TEST_F(UpdaterTest, RefusesAReleaseThatIsNotTheNewerOneOffered) {
    const struct {
        const char* signed_version;
        const char* served_version;
        const char* line;
    } cases[] = {
        {"4.46", "4.48\r\n", "서명된 버전이 알린 새 버전이 아니어서 설치하지 않았습니다.\r\n"},
        {"4.47", "4.47", "서명된 버전이 알린 새 버전이 아니어서 설치하지 않았습니다.\r\n"},
        {"4.48", nullptr, "서명된 버전이 알린 새 버전이 아니어서 설치하지 않았습니다.\r\n"},
        {"", "4.48", "서명에 버전이 적혀 있지 않아 설치하지 않았습니다.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signed_version);
        write_file(dir.path() / "lane_desk", "old program");
        form[DownloadControl::LogBox].text.clear();
        const std::string released = publish(kProgramUrl, c.signed_version);
        // A null served version removes the version text, so the offer cannot be fetched at all.
        if (c.served_version)
            net_temp.served[kVersionUrl] = c.served_version;
        else
            net_temp.served.erase(kVersionUrl);
        down.on_download = [&] {
            write_file(dir.path() / "temp_file.exe", released);
            // The completion event reports the file's real size as its byte count.
            updater.download_complete(int(released.size()));
        };
        int rounds = 0;
        pump.on_event = [&] {
            // A refused release leaves the window open. The 100th pumped event unloads it, which
            // ends the run with ProcessEnded.
            if (++rounds == 100) updater.unload();
        };
        EXPECT_THROW(updater.load(), ProcessEnded);
        EXPECT_EQ(read_file(dir.path() / "lane_desk"), "old program");
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "temp_file.exe"));
        EXPECT_NE(log().find(std::string(c.line) +
                             "업데이트에 실패했습니다. 기존 프로그램을 그대로 둡니다.\r\n"),
                  std::string::npos)
            << log();
        // A refused install never asks whether to run the program.
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST_F(UpdaterTest, FailuresKeepTheOldProgramAndOnlyAnInstallBringsTheQuestion) {
    write_file(dir.path() / "lane_desk", "old program");
    const std::string released = publish(kProgramUrl);
    bool asked_before_install = false;
    bool downloading = false;
    // Each start of the download leads to a different outcome, chosen by how many starts have
    // happened so far. The fourth and any later start delivers the signed release.
    down.on_download = [&] {
        downloading = true;
        switch (down.downloads) {
            case 1:
                updater.download_error(0);
                break;
            case 2:
                // A refused second start is no end of the running download; its failure is.
                updater.download_error(4);
                updater.download_error(3);
                break;
            case 3:
                write_file(dir.path() / "temp_file.exe", "<html>maintenance</html>");
                updater.download_complete(24);
                break;
            default:
                asked_before_install = !dialogs.boxes.empty();
                write_file(dir.path() / "temp_file.exe", released);
                updater.download_complete(int(released.size()));
        }
        downloading = false;
    };
    int rounds = 0;
    pump.on_event = [&] {
        // While a download is inside its start, the pump callback does nothing, so no start is
        // requested in the middle of one.
        if (downloading) return;
        // A start by hand before the updater's own one; then the user tries again after each
        // failure of the updater's own download.
        if (++rounds == 1 || (down.downloads >= 2 && down.downloads < 4 && rounds % 20 == 0))
            updater.start_update();
    };
    // The answer is no, so the installed program is not started.
    dialogs.answers = {false};
    EXPECT_THROW(updater.load(), ProcessEnded);
    EXPECT_EQ(read_file(dir.path() / "lane_desk"), released);
    EXPECT_FALSE(asked_before_install);
    // The fourth download is the one that installs the release, and no start happens after it.
    EXPECT_EQ(down.downloads, 4);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "업데이트가 완료되었습니다. 실행하시겠습니까?");
    EXPECT_TRUE(shell.started.empty()) << "No starts nothing";
    const std::string failed = "업데이트에 실패했습니다. 기존 프로그램을 그대로 둡니다.\r\n \r\n";
    EXPECT_EQ(log(), "서버를 찾을 수 없습니다.\r\n" + failed +
                         "업데이트 된 파일을 받는 중입니다 - lane_desk\r\n"
                         "이미 작업이 진행중입니다...\r\n \r\n"
                         "파일을 받는 중에 연결이 끊기거나 멈추었습니다.\r\n" +
                         failed + "받은 파일이 실행 파일이 아니어서 설치하지 않았습니다.\r\n" +
                         failed + " \r\n업데이트가 완료되었습니다 - lane_desk\r\n \r\n");
    // Cancelling once nothing is downloading calls no Cancel on the control.
    updater.cancel();
    EXPECT_EQ(down.cancels, 0);
}

TEST_F(UpdaterTest, AFailedRunEndsOnlyByTheCloseBox) {
    write_file(dir.path() / "lane_desk", "old program");
    // Every start fails with code 2, so the run never installs anything.
    down.on_download = [&] { updater.download_error(2); };
    int rounds = 0;
    pump.on_event = [&] {
        // The 200th pumped event writes a partial file and then unloads. The unload must delete
        // that file and end the run without asking any question.
        if (++rounds != 200) return;
        write_file(dir.path() / "temp_file.exe", "partial");
        updater.unload();
    };
    EXPECT_THROW(updater.load(), ProcessEnded);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "temp_file.exe"));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(read_file(dir.path() / "lane_desk"), "old program");
    EXPECT_NE(log().find("서버가 오류로 응답하여 파일을 받지 못했습니다.\r\n"
                         "업데이트에 실패했습니다. 기존 프로그램을 그대로 둡니다.\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace presslane
