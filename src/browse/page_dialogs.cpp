#include "browse/page_dialogs.h"

namespace presslane {

namespace {

// An unseen dialog is answered as cancelled, except the question before leaving: cancelling it
// would keep the reader on the page that was not allowed to ask.
bool unseen_answer(PageDialogs::Kind kind) { return kind == PageDialogs::Kind::Leave; }

}  // namespace

PageDialogs::Decision PageDialogs::request(Kind kind, const std::string& document, bool visible) {
    if (document != document_) {
        document_ = document;
        shown_ = 0;
        stopped_ = false;
    }
    if (stopped_ || !visible) return {false, false, unseen_answer(kind)};
    ++shown_;
    return {true, shown_ >= 2, false};
}

void PageDialogs::answered(bool stop) {
    if (stop) stopped_ = true;
}

void PageDialogs::reader_left() { stopped_ = true; }

std::string PageDialogs::title(const std::string& host) {
    std::string text = page_dialog_text::kTitle;
    if (!host.empty()) text += " - " + host;
    return text;
}

}  // namespace presslane
