/*
 * Decides whether a downloaded release file may replace the installed one. install wraps
 * check_and_replace and deletes the download whenever the outcome is not kInstalled. The checks
 * run in a fixed order: the executable header, then fetching the signature over net_, then
 * verifying it, then judging the signed version, then the rename. Each check is cheaper or more
 * basic than the one after it, and the version is trusted only once the signature holding it has
 * proved valid. message turns each outcome into the log line shown to the user.
 */
#include "update_client/release_installer.h"

#include <array>

#include "common/event_pump.h"
#include "filedown/inet.h"
#include "filedown/transfer_wait.h"
#include "update_client/native_executable.h"
#include "update_client/release_file.h"
#include "update_client/version_check.h"

namespace presslane {
namespace {

// How long the signature wait sleeps between two looks at the request when no event arrives.
constexpr double kPollSeconds = 0.05;

// Takes the last path segment before any query or fragment: "a/b/update.exe?x#y" becomes path
// "a/b/update.exe" and then "update.exe". When there is no slash, rfind gives npos, npos + 1 wraps
// to 0, and the whole path is returned.
std::string file_name_of(const std::string& address) {
    const std::size_t end = address.find_first_of("?#");
    const std::string path = address.substr(0, end);
    return path.substr(path.rfind('/') + 1);
}

// The error_code overload keeps a missing file or a failed delete from throwing out of install.
void remove_file(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace

ReleaseInstaller::ReleaseInstaller(Inet& net, EventPump& pump, ReleaseSignature signature,
                                   std::string running_version)
    : net_(net), pump_(pump), signature_(signature), running_(std::move(running_version)) {}

ReleaseInstaller::Outcome ReleaseInstaller::install(const std::string& address,
                                                    const std::filesystem::path& downloaded,
                                                    const std::filesystem::path& target) {
    const Outcome outcome = check_and_replace(address, downloaded, target);
    // Closed by now (Windows deletes no open file); whatever held the name goes, a link itself
    // and never what it points to.
    if (outcome != Outcome::kInstalled) remove_file(downloaded);
    return outcome;
}

ReleaseInstaller::Outcome ReleaseInstaller::check_and_replace(
    const std::string& address, const std::filesystem::path& downloaded,
    const std::filesystem::path& target) {
    // Opened once, without following a link: the checks read the very file that is installed.
    ReleaseFile file(downloaded);
    // The header is checked before the signature is fetched, so a file that is plainly not a
    // program causes no network request.
    if (!is_native_executable(file)) return Outcome::kNotExecutable;
    const std::optional<std::string> signature = fetch_signature(address);
    if (!signature) return Outcome::kNoSignature;
    std::string version;
    if (signature_.verify(file, *signature, file_name_of(address), &version) !=
        ReleaseSignature::Verdict::kValid)
        return Outcome::kBadSignature;
    // The version comes from the trusted comment, whose global signature has just been checked, so
    // it cannot have been altered after signing.
    switch (judge_release_version(version, offered_, running_)) {
        case ReleaseVersion::kUnversioned:
            return Outcome::kUnversioned;
        case ReleaseVersion::kNotOffered:
            return Outcome::kNotOffered;
        case ReleaseVersion::kAccepted:
            break;
    }
    if (!file.replace(target)) return Outcome::kNotReplaced;
    return Outcome::kInstalled;
}

std::string ReleaseInstaller::message(Outcome outcome) {
    switch (outcome) {
        case Outcome::kInstalled:
            return {};
        case Outcome::kNotExecutable:
            return "받은 파일이 실행 파일이 아니어서 설치하지 않았습니다.";
        case Outcome::kNoSignature:
            return "서명 파일을 받을 수 없어 설치하지 않았습니다.";
        case Outcome::kBadSignature:
            return "서명이 올바르지 않아 설치하지 않았습니다.";
        case Outcome::kUnversioned:
            return "서명에 버전이 적혀 있지 않아 설치하지 않았습니다.";
        case Outcome::kNotOffered:
            return "서명된 버전이 알린 새 버전이 아니어서 설치하지 않았습니다.";
        case Outcome::kNotReplaced:
            return "기존 파일을 바꾸지 못해 설치하지 않았습니다.";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Blocking fetch: wait_for_transfer pumps window events until the request ends, and anything other
// than status "200" counts as no signature.
std::optional<std::string> ReleaseInstaller::fetch_signature(const std::string& address) {
    net_.Execute(address + ".minisig", "GET");
    wait_for_transfer(net_, pump_, kPollSeconds);
    if (http_status(net_.GetHeader()) != "200") return std::nullopt;
    std::string text;
    std::array<std::uint8_t, 1024> chunk;
    for (;;) {
        const std::size_t got = net_.GetChunkBytes(chunk);
        if (got == 0) break;
        text.append(chunk.begin(), chunk.begin() + got);
        // The size is checked after each 1 KiB chunk. Exactly 4096 bytes is accepted, while a
        // fifth full chunk (5120 bytes) rejects the whole signature.
        if (text.size() > kMaxSignatureBytes) return std::nullopt;
    }
    return text;
}

}  // namespace presslane
