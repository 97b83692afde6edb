/*
 * Checks that the update question shows the server's reply as plain text. A fake network returns
 * version text full of markup. A polling timer finds the visible message box, records its text
 * format and text, and answers No, so the modal question in CheckForUpdate returns and the
 * recorded values can be checked.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "common/qt/qt_dialogs.h"
#include "fakes/fake_inet.h"
#include "update_client/version_check.h"

namespace presslane {
namespace {

// What the server sends is shown as it is: markup in the version text shapes nothing in the
// question.
TEST(VersionQuestion, ShowsTheServersTextAsPlainText) {
    FakeInet inet;
    inet.otherwise.body = "4.5 <b>굵게</b><a href='http://127.0.0.1/'>여기</a>";
    QtDialogs dialogs;
    VersionCheck check(inet, dialogs, "4.47", "http://127.0.0.1/v.txt", [](const std::string&) {});
    // Starts as RichText so the test fails if the timer never finds a box.
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    QTimer watch;
    // Fires every 50 ms from inside the message box's own event loop; clicking No is what ends
    // that loop.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            format = box->textFormat();
            shown = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    watch.start(50);
    check.CheckForUpdate();
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown.toStdString(), "프레스레인 " + inet.otherwise.body +
                                       " 버전이 새로 나왔습니다. 업그레이드 하시겠습니까?");
}

}  // namespace
}  // namespace presslane
