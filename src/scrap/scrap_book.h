#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scrap/list_view.h"

namespace presslane {

class Dialogs;
class ScrapKeep;

// One chapter of the scrapbook as a book: a scrap and what is kept of its article.
struct BookChapter {
    ScrapRow scrap;
    // The kept article's own title and readable text (UTF-8); both empty for a scrap saved
    // before articles were kept, or whose article could not be read.
    std::string article_title;
    std::string text;
};

// The scraps' chapters in the order given, each with its kept text when there is one.
std::vector<BookChapter> book_chapters(const std::vector<ScrapRow>& scraps, const ScrapKeep& keep);

struct BookInfo {
    std::string title;
    // When the book was made, UTC: "2026-12-13T20:51:56Z".
    std::string modified;
};

// The chapters as one HTML page to print or keep: a table of contents, then each scrap's title,
// date, address and text, one scrap a printed page. Korean, UTF-8. Every text from the scraps is
// escaped, and only http and https addresses become links.
std::string printable_book(const std::vector<BookChapter>& chapters, const BookInfo& info);

// The chapters as an EPUB 3 book: one XHTML document a chapter, in order, after the table of
// contents. False, and nothing written at target, on any failure. A book needs a chapter.
bool write_epub(const std::filesystem::path& target, const std::vector<BookChapter>& chapters,
                const BookInfo& info);

// "스크랩북 내보내기…": writes the scraps (in the scrapbook's order) to the file the reader chose,
// as an EPUB book or, for a name ending in ".html" or ".htm", as the page to print, and tells the
// reader how it went.
class ScrapBookExport {
public:
    ScrapBookExport(Dialogs& dialogs, const std::filesystem::path& app_folder);

    // True when the file was written.
    bool run(const std::vector<ScrapRow>& scraps, const std::filesystem::path& target);

    static constexpr const char* kTitle = "스크랩북 내보내기";
    static constexpr const char* kBookTitle = "프레스레인 스크랩북";
    static constexpr const char* kNothingText = "내보낼 스크랩이 없습니다";
    static constexpr const char* kFailedText = "스크랩북을 내보내지 못했습니다.";

private:
    Dialogs& dialogs_;
    std::filesystem::path folder_;
};

}  // namespace presslane
