/*
 * Writes and parses the text list stored in each backup: a format line, the program version, the
 * made moment, then one line per file with its size, SHA-256 and path. parse_manifest checks these
 * lines in that order and refuses unknown formats, newer versions, bad or repeated paths, and
 * sizes over the limits. is_backup_path decides which paths a backup may hold, and
 * path_for_message turns any path into text fit for a message.
 */
#include "backup/backup_manifest.h"

#include <charconv>
#include <set>

#include "common/record_files.h"

namespace presslane {

namespace {

constexpr std::string_view kFirstLine = "PressLane backup 1";
constexpr std::string_view kFormatPrefix = "PressLane backup ";
constexpr std::string_view kScrapFolder = "scraps/";

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Cuts one line off the front of text and drops a trailing CR, so CRLF lists parse alike; after
// the last line, text becomes empty.
std::string_view next_line(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// "file <size> <sha256> <path>"; the path is the rest of the line.
std::optional<BackupManifest::File> parse_file_line(std::string_view line) {
    constexpr std::string_view kPrefix = "file ";
    if (!line.starts_with(kPrefix)) return std::nullopt;
    line.remove_prefix(kPrefix.size());
    const std::size_t size_end = line.find(' ');
    if (size_end == std::string_view::npos) return std::nullopt;
    const std::string_view size_text = line.substr(0, size_end);
    BackupManifest::File file;
    // At most 19 digits always fits a 64-bit unsigned size, so from_chars cannot overflow here.
    if (!all_digits(size_text) || size_text.size() > 19) return std::nullopt;
    std::from_chars(size_text.data(), size_text.data() + size_text.size(), file.size);
    line.remove_prefix(size_end + 1);
    // 64 hex digits, a space and at least one path character make 66. Only lowercase hex is
    // accepted.
    if (line.size() < 66 || line[64] != ' ') return std::nullopt;
    file.sha256 = std::string(line.substr(0, 64));
    if (file.sha256.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    file.path = std::string(line.substr(65));
    return file;
}

}  // namespace

std::string manifest_text(const BackupManifest& manifest) {
    std::string text = std::string(kFirstLine) + "\nprogram " + manifest.program_version +
                       "\nmade " + manifest.made + "\n";
    for (const BackupManifest::File& file : manifest.files) {
        text += "file " + std::to_string(file.size) + " " + file.sha256 + " " + file.path + "\n";
    }
    return text;
}

std::optional<BackupManifest> parse_manifest(std::string_view text, std::string_view own_version,
                                             std::string& reason) {
    const std::string_view first = next_line(text);
    if (first != kFirstLine) {
        // A first line with the format prefix but another number means a format this code does not
        // know; any other first line means not a backup.
        reason = first.starts_with(kFormatPrefix)
                     ? "이 프로그램이 모르는 형식의 백업입니다 (" + path_for_message(first) + ")."
                     : "프레스레인의 백업 파일이 아닙니다.";
        return std::nullopt;
    }
    BackupManifest manifest;
    const std::string_view program = next_line(text);
    // A missing program line leaves the version empty, which compare_versions rejects.
    if (program.starts_with("program ")) manifest.program_version = program.substr(8);
    const std::optional<int> order = compare_versions(manifest.program_version, own_version);
    if (!order) {
        reason = "백업을 만든 프로그램의 버전을 알 수 없습니다.";
        return std::nullopt;
    }
    if (*order > 0) {
        reason = "더 새 버전(" + manifest.program_version +
                 ")의 프레스레인에서 만든 백업입니다. 프로그램을 업데이트한 뒤 되살려 주세요.";
        return std::nullopt;
    }
    const std::string_view made = next_line(text);
    if (!made.starts_with("made ")) {
        reason = "백업 파일의 목록이 손상되었습니다.";
        return std::nullopt;
    }
    manifest.made = made.substr(5);
    std::set<std::string> seen;
    std::uint64_t total = 0;
    // Numbering starts at 4 because three lines were already read; it is used only in the message.
    for (std::size_t number = 4; !text.empty(); ++number) {
        const std::string_view line = next_line(text);
        // Only an empty line at the very end, from the final newline, is skipped; a blank line
        // anywhere else is refused as damaged.
        if (line.empty() && text.empty()) break;
        const std::optional<BackupManifest::File> file = parse_file_line(line);
        if (!file) {
            reason = "백업 파일의 목록이 손상되었습니다 (" + std::to_string(number) + "번째 줄).";
            return std::nullopt;
        }
        if (!is_backup_path(file->path)) {
            reason = "백업 파일에 되살릴 수 없는 경로가 있습니다: " + path_for_message(file->path);
            return std::nullopt;
        }
        if (!seen.insert(file->path).second) {
            reason =
                "백업 파일의 목록에 같은 파일이 두 번 있습니다: " + path_for_message(file->path);
            return std::nullopt;
        }
        total += file->size;
        // The total is checked as it grows, so the first file that pushes it over the limit is the
        // one named.
        if (file->size > kMaxBackupFileBytes || total > kMaxBackupBytes ||
            seen.size() > kMaxBackupFiles) {
            reason = "백업 파일에 너무 큰 파일이 있습니다: " + path_for_message(file->path);
            return std::nullopt;
        }
        manifest.files.push_back(*file);
    }
    return manifest;
}

std::string path_for_message(std::string_view path) {
    std::string out;
    // Keeps the first 120 bytes and turns control characters and DEL into '?', adding "…" when the
    // path was longer.
    for (const char c : path.substr(0, 120)) {
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    return path.size() > 120 ? out + "…" : out;
}

// Accepts an exact record file name, or "scraps/" followed by one plain name.
bool is_backup_path(std::string_view path) {
    for (const char* name : record_files::kBackedUp) {
        if (path == name) return true;
    }
    if (!path.starts_with(kScrapFolder)) return false;
    const std::string_view name = path.substr(kScrapFolder.size());
    // A plain name of the folder itself: no folder below it, no "." or "..", no hidden or
    // scratch name, nothing a file system reads as a drive or a stream.
    return !name.empty() && name.size() <= 100 && name.front() != '.' &&
           name.find_first_not_of(
               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
               "0123456789._-") == std::string_view::npos &&
           !name.ends_with(".part") && !name.ends_with(".new");
}

// Versions are digits with an optional dot and more digits. Whole parts compare first by length
// after leading zeros are stripped, then as text. Fractions drop trailing zeros and compare as
// text, so 1.10 equals 1.1 and 1.2 is above 1.10. The result is -1, 0 or 1, or nothing when either
// text is not of that form.
std::optional<int> compare_versions(std::string_view a, std::string_view b) {
    struct Number {
        std::string whole;
        std::string fraction;
    };
    auto parse = [](std::string_view text) -> std::optional<Number> {
        const std::size_t dot = text.find('.');
        Number n{std::string(text.substr(0, dot)), {}};
        if (dot != std::string_view::npos) n.fraction = text.substr(dot + 1);
        if (!all_digits(n.whole) || (dot != std::string_view::npos && !all_digits(n.fraction)))
            return std::nullopt;
        // Strips leading zeros but keeps at least one digit: "007" becomes "7", and "000" becomes
        // "0".
        n.whole.erase(0, std::min(n.whole.find_first_not_of('0'), n.whole.size() - 1));
        while (!n.fraction.empty() && n.fraction.back() == '0') n.fraction.pop_back();
        return n;
    };
    const std::optional<Number> x = parse(a);
    const std::optional<Number> y = parse(b);
    if (!x || !y) return std::nullopt;
    if (x->whole.size() != y->whole.size()) return x->whole.size() < y->whole.size() ? -1 : 1;
    if (const int c = x->whole.compare(y->whole); c != 0) return c < 0 ? -1 : 1;
    const int c = x->fraction.compare(y->fraction);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace presslane
