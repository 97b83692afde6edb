#pragma once

#include <functional>

#include "browse/reading_page.h"

class QWebEnginePage;

namespace presslane {

// Runs the vendored article reader on a copy of the page's document, in the application's own
// script world, so the page's scripts neither see it nor can disturb it. done gets false when
// the page holds no article the reader finds (or the page went away first); it is called later,
// on the UI thread, never from inside this call.
void read_article(QWebEnginePage* page,
                  std::function<void(bool found, const ReadableArticle& article)> done);

}  // namespace presslane
