/*
 * Tests the settings dialog on real Qt widgets. One loopback server and one WebBrowser are shared
 * by the whole suite, and the browser has loaded a single titled page before any test runs. Each
 * test gets fresh temporary directories, a freedesktop autostart store under its own config
 * directory, fake dialogs and a fake screen. dialog() builds and shows the SettingsDialog only
 * when first asked, so a test can write the settings files before the dialog reads them. child()
 * finds controls by object name.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "browse/qt/web_browser.h"
#include "common/cp949.h"
#include "common/qt/qt_event_pump.h"
#include "common/qt/widget_control.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_platform.h"
#include "fakes/temp_dir.h"
#include "settings/qt/settings_dialog.h"
#include "settings/linux/xdg_auto_start.h"
#include "support/loopback_server.h"
#include "support/pump_until.h"

namespace presslane {
namespace {

// Binary mode keeps the CRLF line ends as written. The temporary stream closes at the end of the
// statement, so the file is complete before the dialog opens.
void write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The path holds a space and non-ASCII text, so the autostart test can check that the Exec line
// quotes it.
constexpr char kProgram[] = "/opt/프레스 레인/lane_desk";

class SettingsWindow : public ::testing::Test {
protected:
    // Waits until the title has been read and loading has finished, so the CurrentPageButton
    // tooltip and the location it copies are settled for every test.
    static void SetUpTestSuite() {
        server = new LoopbackServer(std::map<std::string, std::string>{
            {"/today", "<html><head><title>오늘의 신문</title></head><body>x</body></html>"}});
        main = new WebBrowser;
        main->navigate(server->url("/today"));
        pump_until([] { return main->location_name() == "오늘의 신문" && !main->busy(); });
    }
    // Deletes the browser before the server it loaded from.
    static void TearDownTestSuite() {
        delete main;
        delete server;
    }

    // After dialog_.reset(), the next call builds a new dialog that reads the files again. Waiting
    // for exposure lets QTest mouse clicks reach the widgets.
    SettingsDialog& dialog() {
        if (!dialog_) {
            dialog_ = std::make_unique<SettingsDialog>(SettingsDialog::Context{
                dialogs, pump, screen, auto_start, *main, main_window, app.path(), kProgram});
            dialog_->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        }
        return *dialog_;
    }
    template <typename W>
    W* child(const char* name) {
        // A missing control records a failure naming it, but the null pointer is still returned
        // and the test goes on.
        W* w = dialog().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }
    std::filesystem::path settings() const { return app.path() / "lane_desk_setting.res"; }
    std::filesystem::path radio() const { return app.path() / "lane_desk_setting_radio.res"; }

    static inline LoopbackServer* server = nullptr;
    static inline WebBrowser* main = nullptr;
    TempDir app;
    TempDir config;
    // Built from config's path, so it must stay declared after config, because members initialize
    // in declaration order.
    XdgAutoStart auto_start{config.path() / "autostart"};
    FakeDialogs dialogs;
    QtEventPump pump;
    FakeScreen screen;
    QWidget main_frame;
    WidgetControl main_window{&main_frame};
    // Declared last, so it is destroyed first, before the objects handed to its Context.
    std::unique_ptr<SettingsDialog> dialog_;
};

TEST_F(SettingsWindow, OpeningFillsTheControlsFromTheFiles) {
    // The settings line is start page, '|', popup flag, then CRLF. Here the flag 1 shows as a
    // checked PopupCheck.
    write(settings(), cp949::encode("http://시작.kr/|1\r\n"));
    // Each radiobook line adds its second '|' field as one combo item, so the second line's name
    // lands at index 1.
    write(app.path() / "radiobook.res", cp949::encode("d|KBS|mms://a\r\nd|MBC 라디오|mms://b\r\n"));
    // The radio file names the chosen channel, which becomes the combo's current text.
    write(radio(), cp949::encode("MBC 라디오\r\n"));

    EXPECT_EQ(dialog().windowTitle(), "프레스레인 환경설정");
    EXPECT_EQ(child<QLineEdit>("StartPageBox")->text(), "http://시작.kr/");
    EXPECT_TRUE(child<QCheckBox>("PopupCheck")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("AutoStartCheck")->isChecked());
    auto* combo = child<QComboBox>("AutoPlayChoice");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "MBC 라디오");
    EXPECT_EQ(combo->currentText(), "MBC 라디오");
    EXPECT_EQ(child<QPushButton>("CurrentPageButton")->toolTip(),
              "오늘의 신문 -> 첫페이지로 설정합니다");
    EXPECT_EQ(child<QPushButton>("HelpButton")->text(), "▶ 나만의 미디어 설정 방법      ");
    EXPECT_FALSE(child<QWidget>("HelpPicture")->isVisible());

    // The label carries the box's text and access key, but a click on it leaves the box alone.
    auto* label = child<QLabel>("PopupLabel");
    EXPECT_EQ(label->buddy(), child<QCheckBox>("PopupCheck"));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(child<QCheckBox>("PopupCheck")->isChecked());

    // Copies the shared browser's current URL into the start page box.
    click("CurrentPageButton");
    EXPECT_EQ(child<QLineEdit>("StartPageBox")->text().toStdString(), server->url("/today"));
}

TEST_F(SettingsWindow, EveryControlCarriesItsCaptionAndTooltip) {
    const struct {
        const char* name;
        const char* caption;
        const char* tooltip;
    } cases[] = {
        {"StartPagePane", " 시작페이지 설정 ", ""},
        {"StartPageLabel", "프레스레인 실행시 시작페이지 셋팅(&H)", ""},
        {"HomePageButton", "프레스레인홈", ""},
        {"NewspaperShopButton", "신문가게", ""},
        {"NewsstandButton", "가판대", ""},
        {"BlankPageButton", "널", ""},
        {"CurrentPageButton", "현재배경", "오늘의 신문 -> 첫페이지로 설정합니다"},
        {"PopupPane", " 팝업광고 금지 설정 ", ""},
        {"PopupLabel", "서핑 중 팝업창(광고) 띄우지 않기(&P)", ""},
        {"PopupCheck", "", ""},
        {"AutoStartPane", " 자동실행 설정 ", ""},
        {"AutoStartLabel", "Window 시작할 때 자동으로 실행(&S)", ""},
        {"AutoStartCheck", "", ""},
        {"WindowSizePane", " 창크기 재설정 ", ""},
        {"WindowSizeLabel", "프레스레인 기본 크기로 재 설정", ""},
        {"ResetSizeButton", "적용", "프레스레인의 초기크기로 설정합니다"},
        {"AutoPlayPane", " 방송채널(나만의미디어) 자동실행 설정 ", ""},
        {"AutoPlayLabel", "프로그램 시작할 때", ""},
        {"AutoPlayEndLabel", "미디어 자동 실행(&M)", ""},
        {"HelpButton", "▶ 나만의 미디어 설정 방법      ", "나만의 라디오 방송국 만들기"},
        {"VerifiedChannelsButton", "▶ 검증된 방송채널 한번에 받기",
         "검증된 채널을 다운로드 합니다"},
        {"HelpCloseLabel", "X", "도움말 닫기"},
        {"OkButton", "확인", ""},
        {"CancelButton", "취소", ""},
        {"ApplyButton", "적용", ""},
    };
    // SCOPED_TRACE tags each failure with the control's name. WidgetControl reads panes, labels,
    // buttons and boxes the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetControl control(child<QWidget>(c.name));
        EXPECT_EQ(control.caption(), c.caption);
        EXPECT_EQ(control.tooltip(), c.tooltip);
    }
    // Each buddy lets the label's access key move focus to its control.
    EXPECT_EQ(child<QLabel>("StartPageLabel")->buddy(), child<QLineEdit>("StartPageBox"));
    EXPECT_EQ(child<QLabel>("AutoStartLabel")->buddy(), child<QCheckBox>("AutoStartCheck"));
    EXPECT_EQ(child<QLabel>("AutoPlayEndLabel")->buddy(), child<QComboBox>("AutoPlayChoice"));
}

TEST_F(SettingsWindow, ApplyAndOkWriteTheSettingsLine) {
    child<QLineEdit>("StartPageBox")->setText("http://x.kr/?a|b");
    click("PopupCheck");
    // Apply writes the files but leaves the dialog open.
    click("ApplyButton");
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(bytes_of(settings()), "http://x.kr/?a%7Cb|1\r\n");

    // The blank page button sets "about: blank", and a second click clears the popup flag to 0. No
    // channel was chosen, so the radio file holds only CRLF.
    click("BlankPageButton");
    click("PopupCheck");
    click("OkButton");
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(bytes_of(settings()), "about: blank|0\r\n");
    EXPECT_EQ(bytes_of(radio()), "\r\n");
}

TEST_F(SettingsWindow, CancelEscapeAndTheCloseBoxSaveOnlyTheChannel) {
    write(settings(), "http://old.kr/|1\r\n");
    const std::function<void(SettingsDialog&)> routes[] = {
        [this](SettingsDialog&) { click("CancelButton"); },
        [](SettingsDialog& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](SettingsDialog& f) { f.close(); },
    };
    // n numbers the routes, so each route saves a different channel name and a stale file can't
    // pass the check.
    int n = 0;
    for (const auto& close_by : routes) {
        SCOPED_TRACE(n);
        const std::string channel = "채널 " + std::to_string(++n);
        child<QLineEdit>("StartPageBox")->setText("http://new.kr/");
        child<QComboBox>("AutoPlayChoice")->setEditText(QString::fromStdString(channel));
        close_by(dialog());
        EXPECT_FALSE(dialog().isVisible());
        // The start page typed before closing is dropped, while the channel is still written.
        EXPECT_EQ(bytes_of(settings()), "http://old.kr/|1\r\n");
        EXPECT_EQ(bytes_of(radio()), cp949::encode(channel + "\r\n"));
        // Drops the closed dialog so the next route opens a fresh one.
        dialog_.reset();
    }
}

TEST_F(SettingsWindow, TheStartUpBoxWritesAndRemovesTheEntryAtOnce) {
    const auto entry = config.path() / "autostart" / "presslane.desktop";
    // The check box writes the desktop entry at once, with no OK needed, and unchecking deletes
    // it.
    click("AutoStartCheck");
    EXPECT_TRUE(child<QCheckBox>("AutoStartCheck")->isChecked());
    EXPECT_NE(bytes_of(entry).find("\nExec=\"/opt/프레스 레인/lane_desk\"\n"), std::string::npos);
    click("AutoStartCheck");
    EXPECT_FALSE(std::filesystem::exists(entry));

    // An entry that starts a program since moved is repaired by the next opening.
    auto_start.register_program(AutoStart::kValueName, "/old/lane_desk");
    dialog_.reset();
    EXPECT_TRUE(child<QCheckBox>("AutoStartCheck")->isChecked());
    EXPECT_EQ(auto_start.ReadKey(AutoStart::kValuePath), kProgram);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The picture stays hidden until HelpButton is clicked, and a click on the X label hides it again.
TEST_F(SettingsWindow, TheHelpPictureOpensAndClosesByItsX) {
    click("HelpButton");
    auto* picture = child<QWidget>("HelpPicture");
    EXPECT_TRUE(picture->isVisible());
    auto* x = child<QLabel>("HelpCloseLabel");
    EXPECT_EQ(x->text(), "X");
    EXPECT_EQ(x->toolTip(), "도움말 닫기");
    QTest::mouseClick(x, Qt::LeftButton);
    EXPECT_FALSE(picture->isVisible());
}

}  // namespace
}  // namespace presslane
