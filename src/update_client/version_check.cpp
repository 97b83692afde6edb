/*
 * Reads and compares version texts and runs the update check. leading_number and leading_version
 * read the number a text begins with, as a value or as its exact characters. offers_upgrade and
 * judge_release_version build on them to decide whether a fetched text or a signed release is
 * newer. VersionCheck fetches the published text, asks the user and hands the accepted text to the
 * update window callback, with running_ blocking a nested check.
 */
#include "update_client/version_check.h"

#include "common/dialogs.h"
#include "filedown/inet.h"

namespace presslane {

double leading_number(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    double value = 0;
    // Whole digits build the integer part: "4.47" gives 4 here.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        // Each fraction digit gets a tenfold smaller weight: "4.47" adds 0.4, then 0.07.
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    return value;
}

bool offers_upgrade(int status, std::string_view published, std::string_view own_version) {
    if (status != 200) return false;
    const std::size_t first = published.find_first_not_of(' ');
    // Refused here because leading_number would read a blank or non-digit text as 0 rather than as
    // a failure.
    if (first == std::string_view::npos || published[first] < '0' || published[first] > '9')
        return false;
    return leading_number(published) > leading_number(own_version);
}

std::string leading_version(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t end = first;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == first) return {};
    // The dot counts only when a digit follows it, so "4." gives "4" and "4.5.1" gives "4.5".
    if (end + 1 < text.size() && text[end] == '.' && text[end + 1] >= '0' && text[end + 1] <= '9') {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    }
    return std::string(text.substr(first, end - first));
}

ReleaseVersion judge_release_version(std::string_view signed_version, std::string_view offered,
                                     std::string_view running) {
    // Only a plain number counts as a version: "4.48", never "4.48x" or "".
    if (signed_version.empty() || leading_version(signed_version) != signed_version)
        return ReleaseVersion::kUnversioned;
    // The versions are compared as strings, so a signed "4.480" is not the offered "4.48" even
    // though the numbers are equal.
    if (signed_version != leading_version(offered) ||
        leading_number(signed_version) <= leading_number(running))
        return ReleaseVersion::kNotOffered;
    return ReleaseVersion::kAccepted;
}

VersionCheck::VersionCheck(Inet& inet, Dialogs& dialogs, std::string program_version,
                           std::string version_address,
                           std::function<void(const std::string&)> show_update_window)
    : inet_(inet),
      dialogs_(dialogs),
      build_version_(std::move(program_version)),
      version_address_(std::move(version_address)),
      show_update_window_(std::move(show_update_window)),
      program_version_(build_version_) {}

void VersionCheck::CheckForUpdate() {
    // Window events run while the version is fetched and while the question is open; an
    // activation among them must not start a second check and a second question.
    if (running_) return;
    running_ = true;
    program_version_ = build_version_;
    const std::string published = inet_.OpenURL(version_address_);
    // An oversized answer is passed over entirely, so its text never reaches the question.
    if (published.size() <= kMaxVersionTextBytes &&
        offers_upgrade(inet_.OpenURLStatus(), published, program_version_) &&
        dialogs_.ask_yes_no(
            "프레스레인 " + published + " 버전이 새로 나왔습니다. 업그레이드 하시겠습니까?",
            "업그레이드 버전 알림")) {
        // Cleared before the callback, so events that run while the update window opens no longer
        // see a check in progress.
        running_ = false;
        if (show_update_window_) show_update_window_(published);
        return;
    }
    running_ = false;
}

}  // namespace presslane
