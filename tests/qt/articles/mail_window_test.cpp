/*
 * Drives the mail window against a loopback httplib server that plays the mail form, with a real
 * web browser resting on an article page. Typed values must reach the form unaltered as query
 * parameters, along with the article's full address. A 200 answer counts as sent, closes the
 * window and stores the boxes in info.res as CP949. An error status or a closed port is reported
 * as failure, keeps the window open and its values, and writes info.res only once the window is
 * closed.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <httplib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "browse/qt/web_browser.h"
#include "common/cp949.h"
#include "common/qt/qt_clock.h"
#include "common/qt/qt_event_pump.h"
#include "fakes/fake_dialogs.h"
#include "fakes/temp_dir.h"
#include "mail/qt/mail_dialog.h"
#include "support/pump_until.h"
#include "support/server_socket.h"

namespace presslane {
namespace {

// The product server's mail form on loopback: logs every request's parameters and answers with
// the status the test chooses.
class MailFormServer {
public:
    MailFormServer() {
        server_.Get("/soft/lane_desk/sendmail.php", [this](const httplib::Request& req,
                                                           httplib::Response& res) {
            // The handler runs on the server's thread while the test reads the log and sets the
            // status, so both sides take the mutex.
            std::lock_guard lock(mutex_);
            // Parameters are collected in a multimap so a whole request compares at once, with
            // keys in a fixed order and repeated keys kept.
            std::multimap<std::string, std::string> params(req.params.begin(), req.params.end());
            log_.push_back(params);
            res.status = status_;
            res.set_content("<html><body>mail form</body></html>", "text/html");
        });
        server_.Get("/article", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><title>기사</title></head><body>a</body></html>",
                            "text/html; charset=utf-8");
        });
        // The system picks a free port; url() builds every address from it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = listen_in_background(server_);
    }
    ~MailFormServer() {
        // stop() ends the listening loop; without it join() would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void set_status(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    // Returns a copy taken under the lock, so the test reads it while the server thread may still
    // append.
    std::vector<std::multimap<std::string, std::string>> log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::vector<std::multimap<std::string, std::string>> log_;
    int status_ = 200;
    int port_ = -1;
    std::thread thread_;
};

class MailWindowOnWebEngine : public ::testing::Test {
protected:
    MailWindowOnWebEngine() {
        // The address carries a query and a fragment, so the test can show the form gets it whole.
        main.navigate(server.url("/article?id=1&page=2#top"));
        // Waits until the browser has reached the article and stopped loading, so the window reads
        // a settled address.
        pump_until([this] {
            return main.location_url().find("/article") != std::string::npos && !main.busy();
        });
    }
    MailDialog& window() {
        // The window is built on first use, so a test can set the server's status first, and a
        // reset followed by a call reopens it from the saved boxes.
        if (!form) {
            form = std::make_unique<MailDialog>(
                ArticleSource{main, [this]() -> const Browser& { return main; },
                              "http://home.test/"},
                server.url("/soft/lane_desk/sendmail.php"), dialogs, pump, clock, dir.path());
            form->show();
        }
        return *form;
    }
    void type(const char* box, const QString& text) {
        window().findChild<QLineEdit*>(box)->setText(text);
    }
    void send() {
        QTest::mouseClick(window().findChild<QPushButton*>("SendButton"), Qt::LeftButton);
    }

    // Declared first, so it is destroyed last, after the window and the browser that talk to it.
    MailFormServer server;
    TempDir dir;
    QtEventPump pump;
    QtClock clock;
    FakeDialogs dialogs;
    WebBrowser main;
    std::unique_ptr<MailDialog> form;
};

TEST_F(MailWindowOnWebEngine, ValuesWithQuerySignsAndHangulReachTheMailFormWhole) {
    type("RecipientBox", "to+x@mail.kr");
    type("SenderNameBox", "홍 길동 & Co #1");
    type("SenderEmailBox", "me=100%@y.kr?");
    send();
    ASSERT_EQ(server.log().size(), 1u);
    const auto params = server.log().front();
    EXPECT_EQ(params, (std::multimap<std::string, std::string>{
                          {"email", "to+x@mail.kr"},
                          {"sender_name", "홍 길동 & Co #1"},
                          {"sender_email", "me=100%@y.kr?"},
                          {"url", server.url("/article?id=1&page=2#top")}}));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "발송성공");
    EXPECT_FALSE(window().isVisible());
    // The boxes are saved as one CP949 line, recipient, name and sender address joined by bars and
    // ended with CRLF.
    EXPECT_EQ(bytes_of(dir.path() / "info.res"),
              cp949::encode("to+x@mail.kr|홍 길동 & Co #1|me=100%@y.kr?\r\n"));
}

TEST_F(MailWindowOnWebEngine, AnErrorStatusOrNoServerIsNotReportedAsSent) {
    server.set_status(500);
    type("RecipientBox", "to@mail.kr");
    send();
    // The request still reaches the server once; only the 500 answer marks it failed.
    EXPECT_EQ(server.log().size(), 1u);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "발송실패");
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().findChild<QLineEdit*>("RecipientBox")->text(), "to@mail.kr");
    // A failed send stores nothing while the window stays open.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "info.res"));

    // A mail form nobody answers (the port is closed) fails the same way, not after a hang.
    form.reset();
    dialogs.boxes.clear();
    form = std::make_unique<MailDialog>(
        ArticleSource{main, [this]() -> const Browser& { return main; }, "http://home.test/"},
        "http://127.0.0.1:9/soft/lane_desk/sendmail.php", dialogs, pump, clock, dir.path());
    form->show();
    type("RecipientBox", "to@mail.kr");
    send();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "발송실패");
    // Closing by the close box keeps the boxes for the next opening.
    form->close();
    // Closing stores the boxes even after a failure; the empty name and sender address leave two
    // bars side by side.
    EXPECT_EQ(bytes_of(dir.path() / "info.res"), "to@mail.kr||\r\n");
    form.reset();
    // A fresh dialog over the same folder reads the stored recipient back into its box.
    window();
    EXPECT_EQ(window().findChild<QLineEdit*>("RecipientBox")->text(), "to@mail.kr");
}

}  // namespace
}  // namespace presslane
