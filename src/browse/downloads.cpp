#include "browse/downloads.h"

#include <string_view>

#include "common/utf8.h"

namespace presslane {
namespace {

// Room kept after the stem of a name for the largest number a free name is given, " (300)", and
// for the ".crdownload" the web engine adds to a file while it is being saved.
const std::size_t kNumberRoom =
    (" (" + std::to_string(kMaxDownloadNameTries) + ")").size() + std::string(".crdownload").size();
// A longer "extension" is a part of the name, not its kind: it is cut with the rest.
constexpr std::size_t kMaxExtensionUnits = 32;

// Characters that change how the text around them reads without being seen: the bidirectional
// controls (a right-to-left override makes "inv<RLO>fdp.exe" read as "invexe.pdf") and the
// zero-width and invisible formatting characters.
bool invisible_control(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x180e ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x206f) || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb);
}

bool reserved_on_windows(char32_t c) {
    return c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
}

// "con", "CON.txt", "com1 .log": the part before the first dot, blanks after it dropped, names a
// device on Windows whatever the extension.
bool windows_device_name(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (base == "con" || base == "prn" || base == "aux" || base == "nul" || base == "conin$" ||
        base == "conout$")
        return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
           base[3] >= '0' && base[3] <= '9';
}

// How much of the name limit a character takes.
std::size_t units_of(char32_t c, bool windows) {
    if (windows) return c > 0xffff ? 2 : 1;
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

std::size_t units_of(std::string_view text, bool windows) {
    std::size_t units = 0;
    std::size_t length = 0;
    for (; !text.empty(); text.remove_prefix(length))
        units += units_of(*utf8::front(text, length), windows);
    return units;
}

// The longest front of well-formed text that takes at most `units`, cut between characters.
std::string cut_to(std::string_view text, std::size_t units, bool windows) {
    std::size_t used = 0;
    std::size_t end = 0;
    std::size_t length = 0;
    while (end < text.size()) {
        const char32_t c = *utf8::front(text.substr(end), length);
        if (used + units_of(c, windows) > units) break;
        used += units_of(c, windows);
        end += length;
    }
    return std::string(text.substr(0, end));
}

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Splits a name into its stem and its extension (with its dot); a name that starts with its only
// dot (".profile") and a name whose last dot begins a long tail have none.
std::pair<std::string, std::string> stem_and_extension(const std::string& name, bool windows) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 ||
        units_of(std::string_view(name).substr(dot), windows) > kMaxExtensionUnits)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace

std::string download_file_name(const std::string& suggested, bool windows) {
    const std::string_view last =
        std::string_view(suggested).substr(suggested.find_last_of("/\\") + 1);
    std::string name;
    std::size_t length = 0;
    for (std::string_view rest = last; !rest.empty(); rest.remove_prefix(length)) {
        const std::optional<char32_t> c = utf8::front(rest, length);
        if (!c) {
            // A broken sequence is dropped, up to where the next character may begin.
            length = utf8::failed_length(rest);
            continue;
        }
        if (invisible_control(*c) || (windows && reserved_on_windows(*c))) continue;
        utf8::append(name, *c);
    }
    if (windows) {
        // Windows drops these itself, and a name that differs only by them is another file's.
        while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
        if (windows_device_name(name)) name = "download" + stem_and_extension(name, windows).second;
    }
    // Names the file system gives a meaning of its own.
    if (name.empty() || name == "." || name == "..") return "download";
    if (units_of(name, windows) + kNumberRoom <= kMaxFileNameUnits) return name;
    auto [stem, extension] = stem_and_extension(name, windows);
    const std::size_t room = kMaxFileNameUnits - kNumberRoom - units_of(extension, windows);
    stem = cut_to(stem, room, windows);
    if (windows)
        while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.pop_back();
    if (stem.empty()) stem = "download";
    return stem + extension;
}

std::optional<std::filesystem::path> free_download_path(
    const std::filesystem::path& folder, const std::string& suggested,
    const std::set<std::filesystem::path>& saving, std::error_code& error) {
    const std::filesystem::path name = std::filesystem::u8path(download_file_name(suggested));
    // "archive.tar.gz" becomes "archive.tar (2).gz", as a desktop's file manager names a copy.
    const std::string stem = utf8_of(name.stem());
    const std::string extension = utf8_of(name.extension());
    std::filesystem::path candidate = folder / name;
    for (int n = 2; n <= kMaxDownloadNameTries + 1; ++n) {
        const std::filesystem::file_status status =
            std::filesystem::symlink_status(candidate, error);
        // Only "nothing of that name" frees a name; a broken symbolic link is a name taken, and
        // a folder that cannot be looked into (or a name it refuses) ends the search.
        if (status.type() == std::filesystem::file_type::not_found) {
            if (saving.count(candidate) == 0) {
                error.clear();
                return candidate;
            }
        } else if (error) {
            return std::nullopt;
        }
        candidate =
            folder / std::filesystem::u8path(stem + " (" + std::to_string(n) + ")" + extension);
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

bool UnrequestedDownloads::admit(const void* page, bool requested) {
    if (requested) return true;
    return used_.insert(page).second;
}

std::string download_progress_text(const std::string& name, std::int64_t received,
                                   std::int64_t total) {
    if (total > 0) {
        return "내려받는 중 " + std::to_string(received * 100 / total) + "% " + name;
    }
    return "내려받는 중 " + std::to_string(received / 1024) + " KB " + name;
}

std::string download_done_text(const std::string& name) { return "내려받기 완료: " + name; }

std::string download_failed_text(const std::string& name) { return "내려받기 실패: " + name; }

std::string download_blocked_text(const std::string& name) {
    return "페이지가 스스로 시작한 내려받기를 막았습니다: " + name;
}

}  // namespace presslane
