// The toolkit's standard texts, with Qt's Korean translations installed as
// the program installs them, whatever the system's language.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "common/qt/korean_translations.h"
#include "common/qt/qt_dialogs.h"

namespace presslane {
namespace {

// Reads the button texts of the message box the next call shows, from its widgets, and closes it.
void read_next_box(std::vector<QString>& texts) {
    texts.clear();
    QTimer::singleShot(300, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons()) texts.push_back(button->text());
        box->done(0);
    });
}

TEST(KoreanTexts, MessageBoxButtonsReadKorean) {
    install_korean_translations();
    QtDialogs dialogs;

    std::vector<QString> texts;
    read_next_box(texts);
    dialogs.ask_yes_no("프레스레인를 완전히 종료하시겠습니까?", "종료확인");
    ASSERT_EQ(texts.size(), 2u);
    std::sort(texts.begin(), texts.end());
    // With their keys: "예(&Y)", "아니요(&N)".
    EXPECT_TRUE(texts[0].startsWith("아니요")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("예")) << texts[1].toStdString();

    read_next_box(texts);
    dialogs.message("저장되었습니다.", "알림", Dialogs::Icon::Information);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "확인");
}

}  // namespace
}  // namespace presslane
