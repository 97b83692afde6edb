/*
 * Shapes and filters bookmarks brought in from other programs. text_within() and
 * folder_path_name() build the names the readers give bookmarks. plan_bookmark_import() compares
 * addresses in their address_field() form against existing bookmarks and against earlier incoming
 * ones. bookmark_import_summary() turns the resulting counts into the window's message.
 */
#include "exchange/bookmark_import.h"

#include <optional>
#include <unordered_set>

#include "common/record_file.h"
#include "common/utf8.h"
#include "feeds/followed_feeds.h"

namespace presslane {

std::string text_within(std::string_view text, std::size_t max_bytes) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        std::string one;
        // On success front() sets length to the character's bytes. Otherwise failed_length() gives
        // how many bytes to skip, and U+FFFD's three bytes take their place.
        if (const std::optional<char32_t> c = utf8::front(text.substr(at), length)) {
            one = std::string(text.substr(at, length));
        } else {
            length = utf8::failed_length(text.substr(at));
            one = "\xEF\xBF\xBD";
        }
        // Stops at the first piece that does not fit, so no character is split: "가나" (3 bytes
        // each) with max_bytes 4 gives "가".
        if (out.size() + one.size() > max_bytes) break;
        out += one;
        at += length;
    }
    return out;
}

std::string folder_path_name(const std::vector<std::string>& folders, std::string_view title) {
    std::string name;
    for (const std::string& folder : folders) {
        // Empty names add no separator: folders {"", "뉴스"} and title "한빛" give "뉴스 / 한빛".
        if (folder.empty()) continue;
        name += folder;
        name += " / ";
    }
    name += title;
    return name;
}

BookmarkImport plan_bookmark_import(const std::vector<Bookmark>& existing,
                                    const std::vector<Bookmark>& incoming) {
    BookmarkImport plan;
    std::unordered_set<std::string> known;
    // known starts with the existing stored forms; a failed insert below catches repeats both from
    // existing and within incoming.
    for (const Bookmark& b : existing) known.insert(address_field(b.address));
    for (const Bookmark& b : incoming) {
        const std::string stored = address_field(b.address);
        // Refused addresses are tested first and never enter known.
        if (!is_web_address(stored)) {
            ++plan.refused;
        } else if (!known.insert(stored).second) {
            ++plan.duplicates;
        } else {
            // A bookmark without a title is named by its address, as browsers show it.
            plan.added.push_back({b.name.empty() ? b.address : b.name, b.address});
        }
    }
    return plan;
}

std::string bookmark_import_summary(const BookmarkImport& import) {
    // The duplicate and refused sentences appear only when their count is above zero.
    std::string text = "북마크 " + std::to_string(import.added.size()) + "개를 가져왔습니다.";
    if (import.duplicates > 0)
        text += " 이미 있는 주소 " + std::to_string(import.duplicates) + "개는 건너뛰었습니다.";
    if (import.refused > 0)
        text += " http/https 주소가 아닌 " + std::to_string(import.refused) +
                "개는 가져오지 않았습니다.";
    return text;
}

}  // namespace presslane
