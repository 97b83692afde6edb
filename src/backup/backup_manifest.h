#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presslane {

// The list a backup file carries of what it holds, as its entry "presslane-backup.txt":
//
//   PressLane backup 1
//   program 4.47
//   made 2026-12-13T20:51:56Z
//   file <size in bytes> <SHA-256, 64 hex digits> <path>
//
// one "file" line for every other entry of the archive. Paths are relative to the record folder,
// "/" between folders, UTF-8.
struct BackupManifest {
    struct File {
        std::string path;
        std::uint64_t size = 0;
        std::string sha256;
        bool operator==(const File&) const = default;
    };
    std::string program_version;
    std::string made;
    std::vector<File> files;
};

inline constexpr const char* kManifestEntry = "presslane-backup.txt";
// What a backup may hold and still be restored: one file at most this large, all of them together
// at most this much, at most this many files, and a list at most this long.
inline constexpr std::uint64_t kMaxBackupFileBytes = 1ull << 30;
inline constexpr std::uint64_t kMaxBackupBytes = 8ull << 30;
inline constexpr std::size_t kMaxBackupFiles = 200000;
inline constexpr std::uint64_t kMaxManifestBytes = 32ull << 20;

std::string manifest_text(const BackupManifest& manifest);

// The list, or nothing with the reason in the reader's words: not a backup's list, a form this
// program does not know, a program newer than own_version, a broken line, a path that would
// leave the record folder or names no record, a file or a whole too large, a file named twice.
std::optional<BackupManifest> parse_manifest(std::string_view text, std::string_view own_version,
                                             std::string& reason);

// Whether a path names something a backup holds: a record file (record_files::kBackedUp) or a
// plain file of the folder of kept articles ("scraps/<name>"). Nothing else is ever written.
bool is_backup_path(std::string_view path);

// A path from an archive as a message may show it: control characters as "?", cut short.
std::string path_for_message(std::string_view path);

// Compares two version texts as the numbers they are ("4.5" is above "4.47"): below zero, zero or
// above zero; nothing when either is no such number.
std::optional<int> compare_versions(std::string_view a, std::string_view b);

}  // namespace presslane
