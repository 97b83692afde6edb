/*
 * Exercises the update path against a fake network and a temporary folder. A copy of a real
 * executable of this platform is signed with a minisign helper. ReleaseSignature turns a file, a
 * signature text and a published name into a Verdict. is_native_executable judges a file's ELF
 * header. ReleaseInstaller chains these checks: it refuses a file that is not a program, fetches
 * the signature at the download address plus ".minisig", checks the signed version against the one
 * offered, and only then replaces the target. The installer fixture runs as 4.47 and offers 4.48,
 * so only a signature naming exactly 4.48 is accepted.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_inet.h"
#include "fakes/temp_dir.h"
#include "minisign_tool.h"
#include "update_client/native_executable.h"
#include "update_client/release_installer.h"
#include "update_client/release_signature.h"

namespace presslane {
namespace {

namespace fs = std::filesystem;
using Verdict = ReleaseSignature::Verdict;
using Outcome = ReleaseInstaller::Outcome;

// A file that cannot be opened reads back as an empty string, because the stream yields no
// characters.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Binary mode keeps "\r\n" and every other byte exactly as given; an existing file is truncated
// first.
void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A small executable of this platform, published under the name the server gives it.
const fs::path kProgram = "/usr/bin/true";

// Each line of a text, by number, replaced.
std::string with_line(const std::string& text, std::size_t n, const std::string& line) {
    // Rebuilds the text with each line ended by '\n', so a text without a final newline gains one:
    // with_line("a\nb", 1, "X") gives "a\nX\n". An empty text gives an empty result, and a line
    // number past the end changes nothing.
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; start < text.size(); ++i) {
        const std::size_t end = text.find('\n', start);
        out += (i == n ? line : text.substr(start, end - start)) + "\n";
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

std::string line_of(const std::string& text, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// Each test gets a fresh folder holding a copy of the program as served/update.exe, a "release"
// key and a "stranger" key, and a release-key signature of that copy.
struct SignedRelease : ::testing::Test {
    SignedRelease() {
        fs::create_directory(dir.path() / "served");
        fs::copy_file(kProgram, program);
        release_key = tool.make_key("release");
        stranger_key = tool.make_key("stranger");
        // This default signature carries no version field, which the empty-version check and the
        // kUnversioned installer case rely on.
        signature = tool.sign("release", program);
    }
    // dir is declared first because tool and program are initialised from its path; moving it
    // below them would use an unconstructed TempDir.
    TempDir dir;
    MinisignTool tool{dir.path()};
    fs::path program = dir.path() / "served" / "update.exe";
    std::string release_key, stranger_key, signature;
};

TEST_F(SignedRelease, OnlyTheReleaseKeysSignatureOfTheSameBytesAndNameIsValid) {
    const std::string bytes = read_file(program);
    std::string flipped_file = bytes;
    // Flipping the lowest bit of the middle byte keeps the size and the header, so only the signed
    // content differs.
    flipped_file[bytes.size() / 2] ^= 0x01;
    // A character in the middle of the signature line lies in the signature, past the key id.
    std::string sig_line = line_of(signature, 1);
    sig_line[60] = sig_line[60] == 'A' ? 'B' : 'A';
    std::string comment_line = line_of(signature, 2);
    // Changes the first character after "timestamp:" to '9'. This alters only the trusted comment,
    // which the global signature covers, and leaves the file signature line intact.
    comment_line.replace(comment_line.find("timestamp:") + 10, 1, "9");
    const fs::path renamed = dir.path() / "served" / "lane_desk.exe";
    // The same bytes under another name. The legacy-format signature made from this copy binds
    // "lane_desk.exe", while update.exe's signature checked under that name must give kWrongFile.
    fs::copy_file(program, renamed);

    struct Case {
        const char* name;
        std::string key;
        std::string file_bytes;
        std::string signature;
        std::string file_name;
        Verdict verdict;
    };
    const std::vector<Case> cases = {
        {"good", release_key, bytes, signature, "update.exe", Verdict::kValid},
        {"good, legacy format", release_key, bytes, tool.sign("release", renamed, true),
         "lane_desk.exe", Verdict::kValid},
        {"wrong key", stranger_key, bytes, signature, "update.exe", Verdict::kOtherKey},
        {"signed by a stranger", release_key, bytes, tool.sign("stranger", program), "update.exe",
         Verdict::kOtherKey},
        {"flipped byte in the file", release_key, flipped_file, signature, "update.exe",
         Verdict::kForged},
        {"flipped byte in the signature", release_key, bytes, with_line(signature, 1, sig_line),
         "update.exe", Verdict::kForged},
        {"trusted comment tampered", release_key, bytes, with_line(signature, 2, comment_line),
         "update.exe", Verdict::kForged},
        {"signature of another release file", release_key, bytes, signature, "lane_desk.exe",
         Verdict::kWrongFile},
        {"truncated signature", release_key, bytes, signature.substr(0, signature.size() / 2),
         "update.exe", Verdict::kMalformed},
        {"signature line cut short", release_key, bytes,
         with_line(signature, 1, sig_line.substr(0, 40)), "update.exe", Verdict::kMalformed},
        {"garbage", release_key, bytes, "<html><body>Not Found</body></html>", "update.exe",
         Verdict::kMalformed},
        {"empty", release_key, bytes, "", "update.exe", Verdict::kMalformed},
        {"unusable key", "not a key", bytes, signature, "update.exe", Verdict::kBadKey},
    };
    // verify reads the file from a path, so each case writes its bytes to this one path before
    // checking.
    const fs::path checked = dir.path() / "temp_file_update.exe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(checked, c.file_bytes);
        EXPECT_EQ(ReleaseSignature(c.key).verify(checked, c.signature, c.file_name), c.verdict);
    }
    // A file that does not exist gives kUnreadable even with a good key and signature.
    EXPECT_EQ(ReleaseSignature(release_key).verify(dir.path() / "absent", signature, "update.exe"),
              Verdict::kUnreadable);

    // The trusted comment's version field, beside the file's name.
    std::string version = "stale";
    // The version output is overwritten on every valid verify: a signature without a version field
    // turns "stale" into "".
    write_file(checked, bytes);
    EXPECT_EQ(ReleaseSignature(release_key).verify(checked, signature, "update.exe", &version),
              Verdict::kValid);
    EXPECT_EQ(version, "");
    // Trusted comment fields are tab-separated key:value pairs; this one carries both the version
    // and the file name.
    const std::string versioned =
        tool.sign("release", program, false, "version:4.48\tfile:update.exe");
    EXPECT_EQ(ReleaseSignature(release_key).verify(checked, versioned, "update.exe", &version),
              Verdict::kValid);
    EXPECT_EQ(version, "4.48");
    // The version pointer is optional, and the file field still binds the name without it.
    EXPECT_EQ(ReleaseSignature(release_key).verify(checked, versioned, "lane_desk.exe"),
              Verdict::kWrongFile);
}

// Only the header decides: a 10-byte prefix ends before e_type at 16 and e_machine at 18, and text
// or an empty file has no ELF magic.
TEST(NativeExecutable, OnlyAnElfProgramOfThisMachine) {
    TempDir dir;
    std::string elf = read_file(kProgram);
    std::string other_machine = elf;
    other_machine[18] ^= 0x7f;  // e_machine
    std::string relocatable = elf;
    relocatable[16] = 1;  // e_type ET_REL
    const std::pair<std::string, bool> cases[] = {
        {elf, true},          {other_machine, false},
        {relocatable, false}, {"<html><body>maintenance</body></html>", false},
        {"", false},          {elf.substr(0, 10), false},
    };
    for (const auto& [bytes, native] : cases) {
        write_file(dir.path() / "f", bytes);
        // The first 12 bytes are printed so that a failing case can be told apart.
        EXPECT_EQ(is_native_executable(dir.path() / "f"), native) << bytes.substr(0, 12);
    }
}

// Serves a 4.48-versioned signature at the download address plus ".minisig" and offers "4.48\r\n".
// The installed case shows that the offer still matches despite its line ending.
struct InstallerTest : SignedRelease {
    InstallerTest() {
        write_file(target, "old updater");
        versioned = signed_as("4.48");
        inet.served[address + ".minisig"] = versioned;
        installer.offer("4.48\r\n");
    }
    std::string signed_as(const std::string& version) {
        return tool.sign("release", program, false, "version:" + version + "\tfile:update.exe");
    }
    // The installer gets the address, used only to find the signature, the scratch download path
    // and the target to replace.
    Outcome install_bytes(const std::string& bytes) {
        write_file(downloaded, bytes);
        return installer.install(address, downloaded, target);
    }
    const std::string address = "http://127.0.0.1/soft/lane_desk/upgrade/update.exe";
    fs::path downloaded = dir.path() / "temp_file_update.exe";
    fs::path target = dir.path() / "update";
    FakeInet inet = FakeInet::serving();
    FakeClock clock;
    FakeEventPump pump{clock};
    // Running 4.47: signatures for 4.46, 4.47 and 4.49 all give kNotOffered, so a newer version
    // than the one offered is refused as well.
    ReleaseInstaller installer{inet, pump, ReleaseSignature(release_key), "4.47"};
    std::string versioned;
};

TEST_F(InstallerTest, SignedProgramReplacesTheOldOneExecutable) {
    EXPECT_EQ(install_bytes(read_file(program)), Outcome::kInstalled);
    EXPECT_EQ(read_file(target), read_file(program));
    // The scratch download is used up: it is gone after a successful install.
    EXPECT_FALSE(fs::exists(downloaded));
    // The installed file must have the owner-execute bit set.
    EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
    // Exactly one network request is made, and it is for the signature.
    EXPECT_EQ(inet.asked, std::vector<std::string>{address + ".minisig"});
    // Success has an empty message, so the caller has nothing to show the user.
    EXPECT_EQ(ReleaseInstaller::message(Outcome::kInstalled), "");
}

TEST_F(InstallerTest, EveryRefusalDeletesTheDownloadAndKeepsTheOldFile) {
    const std::string good = read_file(program);
    std::string tampered = good;
    // XOR 0x20 on a byte a third of the way in. The expected kBadSignature shows that the header
    // still passes, so the check reaches the signature.
    tampered[good.size() / 3] ^= 0x20;
    struct Case {
        const char* name;
        std::string bytes;
        std::function<void()> arrange;
        Outcome outcome;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"an HTML page", "<html>maintenance</html>", [] {}, Outcome::kNotExecutable,
         "받은 파일이 실행 파일이 아니어서 설치하지 않았습니다."},
        {"an empty body", "", [] {}, Outcome::kNotExecutable,
         "받은 파일이 실행 파일이 아니어서 설치하지 않았습니다."},
        {"no signature", good, [&] { inet.served.clear(); }, Outcome::kNoSignature,
         "서명 파일을 받을 수 없어 설치하지 않았습니다."},
        {"a signature too large to be one", good,
         [&] { inet.served[address + ".minisig"] = std::string(5000, 'x'); }, Outcome::kNoSignature,
         "서명 파일을 받을 수 없어 설치하지 않았습니다."},
        {"bytes that are not the signed ones", tampered, [] {}, Outcome::kBadSignature,
         "서명이 올바르지 않아 설치하지 않았습니다."},
        {"a stranger's signature", good,
         [&] { inet.served[address + ".minisig"] = tool.sign("stranger", program); },
         Outcome::kBadSignature, "서명이 올바르지 않아 설치하지 않았습니다."},
        {"a signature without a version", good,
         [&] { inet.served[address + ".minisig"] = signature; }, Outcome::kUnversioned,
         "서명에 버전이 적혀 있지 않아 설치하지 않았습니다."},
        {"an older release", good, [&] { inet.served[address + ".minisig"] = signed_as("4.46"); },
         Outcome::kNotOffered, "서명된 버전이 알린 새 버전이 아니어서 설치하지 않았습니다."},
        {"the running version", good,
         [&] { inet.served[address + ".minisig"] = signed_as("4.47"); }, Outcome::kNotOffered,
         "서명된 버전이 알린 새 버전이 아니어서 설치하지 않았습니다."},
        {"a newer release than the one offered", good,
         [&] { inet.served[address + ".minisig"] = signed_as("4.49"); }, Outcome::kNotOffered,
         "서명된 버전이 알린 새 버전이 아니어서 설치하지 않았습니다."},
        {"a folder where the program should be", good,
         [&] {
             // A non-empty folder in place of the target cannot be replaced, which gives
             // kNotReplaced.
             fs::remove(target);
             fs::create_directories(target / "inside");
         },
         Outcome::kNotReplaced, "기존 파일을 바꾸지 못해 설치하지 않았습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the served signature before each case, because earlier cases' arrange steps clear
        // or overwrite it.
        inet.served = {{address + ".minisig", versioned}};
        c.arrange();
        EXPECT_EQ(install_bytes(c.bytes), c.outcome);
        EXPECT_EQ(ReleaseInstaller::message(c.outcome), c.message);
        EXPECT_FALSE(fs::exists(downloaded));
        // The target is compared only while it is still a file, because the folder case removed
        // it.
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(read_file(target), "old updater");
        }
    }
    // A link in place of the scratch file is refused and taken away, however good the program it
    // points to; the program itself stays.
    fs::remove_all(target);
    write_file(target, "old updater");
    const fs::path elsewhere = dir.path() / "elsewhere";
    write_file(elsewhere, good);
    fs::remove(downloaded);
    // The scratch path becomes a link to a valid program. The installer must refuse it without
    // reading through it, as ReleaseFile does not open links.
    fs::create_symlink(elsewhere, downloaded);
    EXPECT_EQ(installer.install(address, downloaded, target), Outcome::kNotExecutable);
    // symlink_status checks for the link itself, not for the file it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(downloaded)));
    EXPECT_EQ(read_file(elsewhere), good);
    EXPECT_EQ(read_file(target), "old updater");

    // A page that is no program costs no signature request.
    inet.asked.clear();
    // Bytes that are not a program are refused before any network request is made.
    install_bytes("<html>");
    EXPECT_TRUE(inet.asked.empty());
}

}  // namespace
}  // namespace presslane
