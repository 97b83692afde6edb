#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "browse/qt/web_browser.h"
#include "common/qt/click_label.h"
#include "common/qt/qt_event_pump.h"
#include "fakes/fake_dialogs.h"
#include "fakes/temp_dir.h"
#include "scrap/qt/scrap_pane.h"
#include "scrap/qt/snapshot_writer.h"
#include "scrap/scrap_keep.h"
#include "scrap/scrapbook_file.h"
#include "support/loopback_server.h"

namespace presslane {
namespace {

constexpr int kLoadMs = 20000;

// Each run of the page's script counts once in the page: a kept copy that ran it again would
// show two runs.
std::string counted_page() {
    std::string body =
        "<!doctype html><html><head><meta charset='utf-8'><title>예산안</title>"
        "</head><body><article><h1>예산안 통과</h1>";
    for (int i = 0; i < 5; ++i) {
        body +=
            "<p>국회의원들은 오늘 본회의에서 내년도 예산안을 두고 마지막 표결을 벌였고, "
            "여야는 밤늦게까지 이어진 협상 끝에 수정안에 합의했다.</p>";
    }
    return body +
           "<p id='c'>runs:0</p></article><script>var c = document.getElementById('c');"
           "c.textContent = 'runs:' + (parseInt(c.textContent.slice(5)) + 1);</script>"
           "</body></html>";
}

QString page_text(WebBrowser& browser) {
    QString text;
    bool done = false;
    // From the program's own script world: the kept page lets none of its own scripts run.
    browser.page()->runJavaScript("document.body ? document.body.innerText : ''",
                                  QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
                                      text = v.toString();
                                      done = true;
                                  });
    // No answer in time reads as no text: the callers wait for the text they expect.
    return QTest::qWaitFor([&] { return done; }, kLoadMs) ? text : QString();
}

TEST(KeptPages, AScrapsPageIsKeptWholeFoundAndShownWithoutRunningItsScripts) {
    LoopbackServer server({{"/counted", counted_page()}});
    TempDir dir;
    WebBrowser source;
    source.navigate(server.url("/counted"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_text(source).contains("runs:1"); }, kLoadMs));

    QFrame frame;
    QTreeWidget tree;
    WebBrowser preview;
    preview.resize(800, 600);
    preview.show();
    FakeDialogs dialogs;
    QtEventPump pump;
    ScrapPane pane(&frame, &tree, preview, dialogs, pump, dir.path());
    std::string report;
    pane.keep_pages(&preview, [&](const std::string& text) { report = text; });

    const ScrapRow row{"2026-12-13", "예산", server.url("/counted")};
    ASSERT_TRUE(ScrapbookFile(dir.path()).append(row));
    pane.keep(source.page(), row);
    auto* note = frame.findChild<QLabel*>("ScrapKeepNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text().toStdString(), SnapshotWriter::kWritingText);
    const ScrapKeep keep(dir.path());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return keep.has_snapshot(row) && std::filesystem::exists(keep.text_path(row)); },
        kLoadMs));
    EXPECT_FALSE(std::filesystem::exists(keep.snapshot_scratch_path(row)));
    EXPECT_TRUE(report.empty()) << report;
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->isHidden(); }, kLoadMs));

    // A word of the kept text finds the scrap through the pane's box.
    auto* box = frame.findChild<QLineEdit*>("ScrapSearch");
    ASSERT_NE(box, nullptr);
    box->setText("본회의");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(1).toStdString(), "예산");
    box->setText("없는낱말");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    box->clear();
    ASSERT_EQ(tree.topLevelItemCount(), 1);

    // "보관본 보기" shows the kept page as it was: its script does not run again.
    tree.topLevelItem(0)->setSelected(true);
    auto* kept = frame.findChild<ClickLabel*>("ScrapKeptView");
    ASSERT_NE(kept, nullptr);
    bool loaded = false;
    QObject::connect(&preview, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    QTest::mouseClick(kept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, kLoadMs));
    EXPECT_TRUE(preview.url().isLocalFile());
    const QString text = page_text(preview);
    EXPECT_TRUE(text.contains("본회의에서")) << text.toStdString();
    EXPECT_TRUE(text.contains("runs:1")) << text.toStdString();
}

TEST(KeptPages, APageThatCannotBeKeptIsReportedAndLeavesNothing) {
    TempDir dir;
    QFrame frame;
    QTreeWidget tree;
    WebBrowser preview;
    FakeDialogs dialogs;
    QtEventPump pump;
    ScrapPane pane(&frame, &tree, preview, dialogs, pump, dir.path());
    std::string report;
    pane.keep_pages(&preview, [&](const std::string& text) { report = text; });
    // A file where the folder of kept pages belongs: nothing can be kept there.
    { std::ofstream(dir.path() / "scraps") << "x"; }
    WebBrowser source;
    const ScrapRow row{"d", "t", "http://gone.test/"};
    pane.keep(source.page(), row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !report.empty(); }, kLoadMs));
    EXPECT_EQ(report, SnapshotWriter::kFailedText);
    EXPECT_FALSE(ScrapKeep(dir.path()).has_snapshot(row));
}

}  // namespace
}  // namespace presslane
