#pragma once

#include <optional>
#include <string>
#include <vector>

namespace presslane {

// How many headlines one refresh brought from one paper.
struct PaperNews {
    std::string paper;
    int count = 0;
};

// The tray's notice of new headlines.
struct HeadlineNotice {
    std::string title;  // "새 기사 N건"
    std::string text;   // the papers and their counts, the most first
    bool operator==(const HeadlineNotice&) const = default;
};

// The notice for what a refresh brought, or nothing: nothing new, notices turned off, or the
// window in sight (the board and the reader's eyes are already there). At most kNamedPapers
// papers are named; the rest are counted ("외 2곳").
inline constexpr std::size_t kNamedPapers = 3;
std::optional<HeadlineNotice> headline_notice(std::vector<PaperNews> news, bool window_in_sight,
                                              bool notices_on);

}  // namespace presslane
