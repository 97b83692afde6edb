#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace presslane {

class Dialogs;
class Inet;

// The longest version text read; a real one is a few bytes. Its transfer stops at this size.
inline constexpr std::size_t kMaxVersionTextBytes = 1024;

// The number a version text begins with, after leading blanks: "4.5" is 4.5 and so greater than
// "4.47" (4.47), while "4.100" is 4.1. A text that does not begin with a number counts as 0.
double leading_number(std::string_view text);

// Whether a fetched version text offers an upgrade: only a 200 answer whose text begins with a
// digit (after leading blanks) and whose number is greater than the program's own. An error page
// that happens to begin with a number ("404 page not found") offers nothing.
bool offers_upgrade(int status, std::string_view published, std::string_view own_version);

// The decimal number a version text begins with after leading blanks, as written: "4.48" of
// "4.48\r\n". Empty when the text begins with none.
std::string leading_version(std::string_view text);

// Whether a signed release may replace the running program: its signature must name a version,
// that version must be the very number of the version text the user was offered, and it must be
// newer than the running program. An older release signed long ago never comes back as an update.
enum class ReleaseVersion { kAccepted, kUnversioned, kNotOffered };
ReleaseVersion judge_release_version(std::string_view signed_version, std::string_view offered,
                                     std::string_view running);

// The check run on every activation of the main window: fetches the published version and, when
// it is higher than the program's own and the user agrees, shows the update window.
class VersionCheck {
public:
    // program_version is the build's own version, the one the caption and the about window show.
    // show_update_window receives the version text the user accepted.
    VersionCheck(Inet& inet, Dialogs& dialogs, std::string program_version,
                 std::string version_address,
                 std::function<void(const std::string& offered)> show_update_window);

    void CheckForUpdate();
    const std::string& ProgramVersion() const { return program_version_; }
    // True while a check waits for the server or for the user's answer.
    bool running() const { return running_; }

private:
    Inet& inet_;
    Dialogs& dialogs_;
    std::string build_version_;
    std::string version_address_;
    std::function<void(const std::string&)> show_update_window_;
    std::string program_version_;
    bool running_ = false;
};

}  // namespace presslane
