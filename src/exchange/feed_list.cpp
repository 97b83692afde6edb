/*
 * Writes followed feeds as OPML and plans the import of a parsed feed list. write_opml() builds
 * the document by concatenation, passing every inserted value through html_escape().
 * plan_feed_import() keeps only new web addresses, comparing their address_field() forms.
 * feed_import_summary() words the counts.
 */
#include "exchange/feed_list.h"

#include <unordered_set>

#include "common/html_escape.h"
#include "common/record_file.h"

namespace presslane {

std::string write_opml(const std::vector<FollowedFeed>& feeds, std::string_view created) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<opml version=\"2.0\">\n"
        "  <head>\n"
        "    <title>프레스레인 구독 목록</title>\n"
        "    <dateCreated>" +
        html_escape(std::string(created)) +
        "</dateCreated>\n"
        "  </head>\n"
        "  <body>\n";
    for (const FollowedFeed& feed : feeds) {
        // A feed without a title uses its address for both text and title, escaped once.
        const std::string title = html_escape(feed.title.empty() ? feed.address : feed.title);
        out += "    <outline type=\"rss\" text=\"" + title + "\" title=\"" + title +
               "\" xmlUrl=\"" + html_escape(feed.address) + "\"";
        // htmlUrl is written only for a non-empty site.
        if (!feed.site.empty()) out += " htmlUrl=\"" + html_escape(feed.site) + "\"";
        out += "/>\n";
    }
    out += "  </body>\n</opml>\n";
    return out;
}

FeedImport plan_feed_import(const std::vector<FollowedFeed>& followed,
                            const std::vector<FollowedFeed>& listed) {
    FeedImport plan;
    std::unordered_set<std::string> known;
    // Seeding with followed feeds makes a failed insert below mean either already followed or
    // repeated in the list.
    for (const FollowedFeed& f : followed) known.insert(address_field(f.address));
    for (const FollowedFeed& f : listed) {
        const std::string stored = address_field(f.address);
        if (!is_web_address(stored)) {
            ++plan.refused;
        } else if (!known.insert(stored).second) {
            // Followed before, or earlier in the list.
            ++plan.existing;
        } else {
            // Unlike the bookmark import, the address is kept in its stored form. A site that is
            // not a web address becomes empty, so write_opml() later omits htmlUrl.
            plan.added.push_back({stored, f.title, is_web_address(f.site) ? f.site : ""});
        }
    }
    return plan;
}

std::string feed_import_summary(const FeedImport& import) {
    // All three counts appear even at zero: 3 added, 0 existing, 0 refused gives "... 이미 구독 중 0개,
    // 거부 0개".
    return "구독 " + std::to_string(import.added.size()) + "개를 추가했습니다. 이미 구독 중 " +
           std::to_string(import.existing) + "개, 거부 " + std::to_string(import.refused) + "개";
}

}  // namespace presslane
