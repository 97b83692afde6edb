#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace presslane {

// The longest file name the downloads folder takes: 255 bytes of UTF-8 on Linux, 255 UTF-16 units
// on Windows.
inline constexpr std::size_t kMaxFileNameUnits = 255;
// How many names "name (2).ext", "name (3).ext"... are tried before a download gives up.
inline constexpr int kMaxDownloadNameTries = 300;

// The name a page suggests, made a plain file name this system can create: no folder part, no
// control character, no bidirectional or zero-width control (a name must read as it is), no
// broken UTF-8; on Windows also none of the characters it reserves (":" and the like), no
// trailing dot or space and no device name ("con", "aux", "nul", "com1"...). Too long a name is
// cut at a whole character to leave room for " (300)" and the engine's ".crdownload" while it is
// saved, its extension kept. "download" when
// nothing is left. `windows` chooses the rules of that system; the default is this one's.
std::string download_file_name(const std::string& suggested,
#ifdef _WIN32
                               bool windows = true
#else
                               bool windows = false
#endif
);

// Where a file a page offers is saved: in the folder, under download_file_name(suggested), and
// never over an existing file (a broken link counts) nor over one still being saved (`saving`):
// "name (2).ext", "name (3).ext" and so on instead, at most kMaxDownloadNameTries names. Nothing,
// with `error` set, when no name is free within them or the folder cannot be looked into: any
// failure other than "not found" ends the search.
std::optional<std::filesystem::path> free_download_path(
    const std::filesystem::path& folder, const std::string& suggested,
    const std::set<std::filesystem::path>& saving, std::error_code& error);

// A page may start one download by itself (without a click or a key of the user just before)
// per page load; it takes a click to start more. Pages are told apart by any key that stays the
// same while the page lives.
class UnrequestedDownloads {
public:
    // Whether the download may go on; `requested` when the user's input started it.
    bool admit(const void* page, bool requested);
    // The page began loading another document.
    void page_loaded(const void* page) { used_.erase(page); }

private:
    std::set<const void*> used_;
};

// The status bar's texts for a download: its progress (the share when the size is known, else
// the bytes so far), and its end.
std::string download_progress_text(const std::string& name, std::int64_t received,
                                   std::int64_t total);
std::string download_done_text(const std::string& name);
std::string download_failed_text(const std::string& name);
// A download the page started by itself after its first one, which is not saved.
std::string download_blocked_text(const std::string& name);

}  // namespace presslane
