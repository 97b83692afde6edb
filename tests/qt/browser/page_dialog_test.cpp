#include "browse/qt/page_dialog.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "browse/qt/web_browser.h"
#include "browse/qt/web_page.h"
#include "support/loopback_server.h"

namespace presslane {
namespace {

constexpr int kWaitMs = 20000;

std::string page(const std::string& title, const std::string& body) {
    return "<!doctype html><html><head><meta charset='utf-8'><title>" + title +
           "</title></head><body>" + body + "</body></html>";
}

LoopbackServer& server() {
    static LoopbackServer instance({
        {"/alerts", page("Alerts",
                         "<script>for (var i = 1; i <= 1000; ++i) alert('알림 ' + i);"
                         "document.title = 'done';</script>")},
        {"/ask", page("Ask",
                      "<script>var a = confirm('계속할까요?');"
                      "var b = prompt('이름은?', '기본값');"
                      "document.title = a + '|' + b;</script>")},
        {"/leave", page("Leave",
                        "<script>onbeforeunload = function (e) {"
                        "e.preventDefault(); e.returnValue = 'x'; };</script>"
                        "<div style='height:400px'>stay</div>")},
        {"/next", page("Next", "<p>next</p>")},
    });
    return instance;
}

bool wait_for(const std::function<bool()>& done, int ms = kWaitMs) {
    return QTest::qWaitFor(done, ms);
}

PageDialog* shown_dialog(QWidget* browser) {
    for (auto* dialog : browser->window()->findChildren<PageDialog*>())
        if (dialog->isVisible()) return dialog;
    return nullptr;
}

QString label(PageDialog* dialog, const char* name) {
    return dialog->findChild<QLabel*>(name)->text();
}

void click(PageDialog* dialog, const char* button) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
}

// The engine waits for a dialog's answer inside its call, so a test's own wait stays suspended
// under it: dialogs are answered from a timer, as the reader's clicks arrive, while the engine
// waits. `handle` gets each dialog once, as it shows.
class Answerer {
public:
    Answerer(QWidget* browser, std::function<void(PageDialog*)> handle) {
        QObject::connect(&timer_, &QTimer::timeout, [this, browser, handle] {
            PageDialog* dialog = shown_dialog(browser);
            if (!dialog || dialog == last_) return;
            last_ = dialog;
            ++seen;
            handle(dialog);
        });
        timer_.start(30);
    }
    int seen = 0;

private:
    QTimer timer_;
    QPointer<PageDialog> last_;
};

// A browser placed in a window among other widgets, as the program's browsers are.
struct ShownBrowser {
    ShownBrowser() {
        window.resize(700, 540);
        browser.setGeometry(30, 40, 640, 480);
        window.show();
    }
    QWidget window;
    WebBrowser browser{&window};
};

// The accessible children of `parent` that show, as a screen reader walks them.
std::vector<QAccessibleInterface*> accessible_children(QAccessibleInterface* parent) {
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && !child->state().invisible) children.push_back(child);
    }
    return children;
}

// An alert loop: Korean dialogs over the browser, no modal window anywhere, the offer to stop
// from the second on, and once taken the page runs to its end without another dialog.
TEST(PageDialogs, AnAlertLoopIsStoppedFromItsSecondDialog) {
    ShownBrowser shown;
    WebBrowser& browser = shown.browser;
    Answerer answerer(&browser, [](PageDialog* dialog) {
        if (label(dialog, "PageDialogMessage") == "알림 1") {
            EXPECT_EQ(label(dialog, "PageDialogTitle"), "웹 페이지 메시지 - 127.0.0.1");
            EXPECT_EQ(dialog->findChild<QPushButton*>("PageDialogOk")->text(), "확인");
            EXPECT_EQ(dialog->findChild<QCheckBox*>(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        } else {
            EXPECT_EQ(label(dialog, "PageDialogMessage"), "알림 2");
            auto* stop = dialog->findChild<QCheckBox*>("PageDialogStop");
            EXPECT_NE(stop, nullptr);
            if (!stop) return;
            EXPECT_EQ(stop->text(), "이 페이지에서 더 이상 대화상자를 표시하지 않음");
            stop->setChecked(true);
        }
        click(dialog, "PageDialogOk");
    });
    browser.navigate(server().url("/alerts"));
    ASSERT_TRUE(wait_for([&] { return browser.location_name() == "done"; }));
    EXPECT_EQ(answerer.seen, 2);
}

// The next load may ask again, from its first dialog; going elsewhere meanwhile answers it and
// opens the address, and the rest of the loop stays unseen.
TEST(PageDialogs, GoingElsewhereDuringADialogOpensTheAddress) {
    ShownBrowser shown;
    WebBrowser& browser = shown.browser;
    Answerer answerer(&browser, [&browser](PageDialog* dialog) {
        EXPECT_EQ(label(dialog, "PageDialogMessage"), "알림 1");
        EXPECT_EQ(dialog->findChild<QCheckBox*>(), nullptr);
        browser.navigate(server().url("/next"));
    });
    browser.navigate(server().url("/alerts"));
    ASSERT_TRUE(wait_for([&] { return browser.location_name() == "Next" && !browser.busy(); }));
    EXPECT_EQ(answerer.seen, 1);
    EXPECT_EQ(shown_dialog(&browser), nullptr);
}

TEST(PageDialogs, ConfirmAndPromptReturnWhatTheReaderAnswered) {
    ShownBrowser shown;
    WebBrowser& browser = shown.browser;
    Answerer answerer(&browser, [&browser](PageDialog* dialog) {
        if (auto* text = dialog->findChild<QLineEdit*>()) {
            EXPECT_EQ(text->text(), "기본값");
            text->setText("홍길동");
            QTest::keyClick(text, Qt::Key_Return);
            return;
        }
        EXPECT_EQ(label(dialog, "PageDialogMessage"), "계속할까요?");
        EXPECT_EQ(dialog->findChild<QPushButton*>("PageDialogCancel")->text(), "취소");
        // Beside the browser, over its top, in the middle.
        EXPECT_EQ(dialog->parentWidget(), browser.parentWidget());
        const QRect page = browser.geometry();
        EXPECT_TRUE(page.contains(dialog->geometry()));
        EXPECT_EQ(dialog->geometry().center().x(), page.center().x());
        EXPECT_EQ(dialog->y(), page.y() + 8);
        // A screen reader walking the window finds it: a dialog named by its title, described
        // by its message, whose buttons are named push buttons, 확인 the default.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog->window());
        QAccessibleInterface* found = nullptr;
        for (auto* child : accessible_children(window))
            if (child->object() == dialog) found = child;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->role(), QAccessible::Dialog);
        EXPECT_EQ(found->text(QAccessible::Name), "웹 페이지 메시지 - 127.0.0.1");
        EXPECT_EQ(found->text(QAccessible::Description), "계속할까요?");
        QStringList buttons;
        for (auto* child : accessible_children(found))
            if (child->role() == QAccessible::Button)
                buttons << child->text(QAccessible::Name) +
                               (child->state().defaultButton ? "*" : "");
        EXPECT_EQ(buttons, QStringList({"확인*", "취소"}));
        click(dialog, "PageDialogCancel");
    });
    browser.navigate(server().url("/ask"));
    EXPECT_TRUE(wait_for([&] { return browser.location_name() == "false|홍길동"; }));
    EXPECT_EQ(answerer.seen, 2);
}

// Hidden with its browser (the window shows another pane), the dialog is answered and gone; the
// page runs on without another.
TEST(PageDialogs, ABrowserHiddenDuringADialogDismissesIt) {
    ShownBrowser shown;
    WebBrowser& browser = shown.browser;
    Answerer answerer(&browser, [&browser](PageDialog*) { browser.hide(); });
    browser.navigate(server().url("/alerts"));
    ASSERT_TRUE(wait_for([&] { return browser.location_name() == "done"; }));
    EXPECT_EQ(answerer.seen, 1);
    EXPECT_EQ(shown_dialog(&browser), nullptr);
}

// The hidden popup sink, or any browser out of sight, shows nothing: the page runs on.
TEST(PageDialogs, ABrowserOutOfSightShowsNoDialog) {
    WebBrowser hidden;
    hidden.navigate(server().url("/alerts"));
    EXPECT_TRUE(wait_for([&] { return hidden.location_name() == "done"; }));
    EXPECT_TRUE(hidden.findChildren<PageDialog*>().isEmpty());
}

// The engine's question before leaving a page is asked in Korean; 취소 stays, 확인 leaves.
TEST(PageDialogs, TheLeaveQuestionIsTheProgramsOwn) {
    ShownBrowser shown;
    WebBrowser& browser = shown.browser;
    bool stay = true;
    Answerer answerer(&browser, [&stay](PageDialog* dialog) {
        EXPECT_EQ(label(dialog, "PageDialogMessage"), page_dialog_text::kLeave);
        click(dialog, stay ? "PageDialogCancel" : "PageDialogOk");
    });
    browser.navigate(server().url("/leave"));
    ASSERT_TRUE(wait_for([&] { return browser.location_name() == "Leave" && !browser.busy(); }));
    // The engine asks only on a page the reader has used.
    QTest::qWait(200);
    QTest::mouseClick(browser.focusProxy(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::qWait(200);
    browser.navigate(server().url("/next"));
    ASSERT_TRUE(wait_for([&] { return answerer.seen == 1 && !browser.busy(); }));
    QTest::qWait(300);
    EXPECT_EQ(browser.location_name(), "Leave");

    stay = false;
    browser.navigate(server().url("/next"));
    EXPECT_TRUE(wait_for([&] { return browser.location_name() == "Next"; }));
    EXPECT_EQ(answerer.seen, 2);
}

// A popup's window closed while its page waits for an answer goes once the engine has it.
TEST(PageDialogs, APopupWindowClosedDuringADialogGoes) {
    WebPage* popup = WebPage::open_in_own_window(QWebEngineProfile::defaultProfile(), {});
    QPointer<QWidget> window = QWebEngineView::forPage(popup);
    Answerer answerer(window, [&window](PageDialog*) { window->close(); });
    popup->load(QUrl(QString::fromStdString(server().url("/alerts"))));
    EXPECT_TRUE(wait_for([&] { return window.isNull(); }));
    EXPECT_EQ(answerer.seen, 1);
}

}  // namespace
}  // namespace presslane
