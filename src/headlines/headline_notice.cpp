/*
 * Builds the tray notice from how many headlines each paper brought: papers with nothing are
 * dropped, the rest are ordered by count, and the first kNamedPapers are named.
 */
#include "headlines/headline_notice.h"

#include <algorithm>

namespace presslane {

std::optional<HeadlineNotice> headline_notice(std::vector<PaperNews> news, bool window_in_sight,
                                              bool notices_on) {
    // Because this runs first, a refresh where every count is zero or negative gives no notice at
    // all.
    std::erase_if(news, [](const PaperNews& n) { return n.count <= 0; });
    if (news.empty() || window_in_sight || !notices_on) return std::nullopt;
    // The paper with the most news first; papers of equal count keep their order.
    std::stable_sort(news.begin(), news.end(),
                     [](const PaperNews& a, const PaperNews& b) { return a.count > b.count; });
    // The total covers every paper, named or not: counts 5, 3, 2 and 1 give "새 기사 11건", three
    // named papers and " 외 1곳".
    int total = 0;
    for (const PaperNews& n : news) total += n.count;
    std::string text;
    for (std::size_t i = 0; i < news.size() && i < kNamedPapers; ++i) {
        if (!text.empty()) text += ", ";
        text += (news[i].paper.empty() ? std::string("이름 없는 신문") : news[i].paper) + " " +
                std::to_string(news[i].count) + "건";
    }
    if (news.size() > kNamedPapers) {
        text += " 외 " + std::to_string(news.size() - kNamedPapers) + "곳";
    }
    return HeadlineNotice{"새 기사 " + std::to_string(total) + "건", text};
}

}  // namespace presslane
