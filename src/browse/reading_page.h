#pragma once

#include <string>

namespace presslane {

// What the article reader found in a page. content is the article's own markup as the reader
// cleaned it (no scripts, handlers, frames or forms); every other field is plain text, possibly
// empty.
struct ReadableArticle {
    std::string title;
    std::string byline;
    std::string site;
    std::string published;
    std::string content;
    std::string text;
};

// The reading view's page for an article: its title, the source site (or the address's host)
// and date when known, the byline and the article, in large type for Korean text. The page
// holds no script of its own (the program reads it from its own script world, which a
// script-src policy of the page would shut out too).
std::string reading_page_html(const ReadableArticle& article, const std::string& address);

// The status bar's text when a page holds no article the reader can find.
inline constexpr const char* kNoArticleText = "이 페이지에서는 기사 본문을 찾지 못했습니다";

}  // namespace presslane
