#pragma once

#include <string>

namespace presslane {

// The dialogs a page asks for with its scripts (alert, confirm, prompt) and the question the
// engine asks before a page that wants it is left. They belong to the page: each load counts its
// own, from its second one on the reader may stop the rest, and a page that cannot be seen never
// shows one. A dialog that is not shown is answered at once; the page's script goes on.
class PageDialogs {
public:
    enum class Kind { Alert, Confirm, Prompt, Leave };

    struct Decision {
        // Show the dialog and wait for the reader; otherwise answer at once with `answer`.
        bool show = false;
        // The dialog offers to stop the page's further dialogs.
        bool offer_stop = false;
        bool answer = false;
    };

    // A dialog asks to be shown. `document` names the document that asks (a new one each time a
    // navigation is committed, also to the same address): a document other than the last one
    // starts the counting anew and may ask again. `visible`: whether its page is on screen.
    Decision request(Kind kind, const std::string& document, bool visible);
    // The reader answered the dialog last shown; `stop` is the choice to show no more of them.
    void answered(bool stop);
    // The reader goes elsewhere while the page waits for an answer: the rest of what this
    // document asks stays unseen.
    void reader_left();

    static std::string title(const std::string& host);

private:
    std::string document_;
    int shown_ = 0;
    bool stopped_ = false;
};

// The texts of the page's dialogs.
namespace page_dialog_text {
inline constexpr char kTitle[] = "웹 페이지 메시지";
inline constexpr char kStop[] = "이 페이지에서 더 이상 대화상자를 표시하지 않음";
inline constexpr char kLeave[] =
    "이 페이지에서 나가시겠습니까? 입력한 내용이 저장되지 않을 수 있습니다.";
inline constexpr char kOk[] = "확인";
inline constexpr char kCancel[] = "취소";
}  // namespace page_dialog_text

}  // namespace presslane
