/*
 * Unit tests for FileDown that drive it through a scripted FakeInet and a FakeEventPump, so each
 * request answers only when the pump processes a round of events. The fixture routes the control's
 * download, complete and error callbacks into a log of Event values. Most tests compare that log
 * with an exact expected sequence, then inspect the target file on disk. A download sends a header
 * request first and a GET only if the header succeeds, so each script holds one answer per request
 * in that order. Hooks on the pump and inside OnDownload let tests call back into the control
 * mid-transfer.
 */
#include "filedown/file_down.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_inet.h"
#include "fakes/temp_dir.h"

namespace presslane {
namespace {

using Answer = FakeInet::Answer;

Answer raw(const std::string& header, const std::string& body = {}) {
    Answer a;
    a.header = header;
    a.body = body;
    return a;
}

// When with_length is false no Content-length field is set, which lets tests check a download
// without a declared size.
Answer ok(const std::string& body, bool with_length = true) {
    Answer a = raw("HTTP/1.1 200 OK\r\n", body);
    if (with_length) a.fields["Content-length"] = std::to_string(body.size());
    return a;
}

// Builds an answer with the given status code and a short HTML body, so tests can check that an
// error page is never saved as the file.
Answer status(const std::string& code) { return raw("HTTP/1.1 " + code + " X\r\n", "<html>"); }

// One logged callback: kind names it, a and b hold its integers (received and size for downloads,
// the code for errors), text holds an error message; defaulted equality compares all four fields.
struct Event {
    Event(std::string k, int x = 0, int y = 0, std::string t = {})
        : kind(std::move(k)), a(x), b(y), text(std::move(t)) {}
    std::string kind;
    int a, b;
    std::string text;
    bool operator==(const Event&) const = default;
};

// Lets gtest print an Event readably in failure messages.
void PrintTo(const Event& e, std::ostream* os) {
    *os << e.kind << "(" << e.a << "," << e.b << "," << e.text << ")";
}

class FileDownTest : public ::testing::Test {
protected:
    FileDownTest() {
        // A request finishes on the next round of window events.
        auto net = std::make_unique<FakeInet>();
        net->on_tick = true;
        net->otherwise = raw("\r\n");
        // The raw pointer is taken before ownership moves into the control, so it is only valid
        // while the control lives; the destroy test nulls it for that reason.
        inet = net.get();
        control = std::make_unique<FileDown>(std::move(net), pump);
        control->set_URL("http://127.0.0.1/f.bin");
        control->set_DownPath(target.string());
        // The event is logged before during_download runs, so a hook that checks log.size()
        // already counts the event that triggered it.
        control->events.OnDownload = [this](int r, int s) {
            log.push_back({"download", r, s});
            if (during_download) during_download();
        };
        control->events.OnComplete = [this](int s) { log.push_back({"complete", s}); };
        control->events.OnError = [this](int c, std::string m) {
            log.push_back({"error", c, 0, m});
        };
        // Each pump event advances the fake network by one tick; the null check covers tests that
        // drop inet together with the control.
        pump.on_event = [this] {
            if (inet) inet->tick();
        };
    }

    // Runs the download and the window events after it until nothing is running.
    void run() {
        control->FileDownload();
        // The ten-round cap ends a download that never stops instead of hanging, and the control
        // check covers tests that destroy it inside an event.
        for (int i = 0; i < 10 && control && control->Busy(); ++i) pump.process_pending();
    }
    // A missing file reads as an empty string.
    std::string target_bytes() const {
        std::ifstream in(target, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Seeds the target so tests can tell whether a failed or cancelled download left the earlier
    // file in place.
    void put_old_file() { std::ofstream(target) << "old program"; }

    // dir and clock are declared before target and pump, which are built from them; control is
    // declared after pump, so it is destroyed first.
    TempDir dir;
    std::filesystem::path target = dir.path() / "temp_file.exe";
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeInet* inet = nullptr;
    std::unique_ptr<FileDown> control;
    std::vector<Event> log;
    std::function<void()> during_download;
};

// A control built without setters has empty properties and no pending property change, unlike the
// fixture's control.
TEST_F(FileDownTest, FreshControlIsIdleAndEmpty) {
    FileDown fresh(std::make_unique<FakeInet>(), pump);
    EXPECT_EQ(fresh.URL(), "");
    EXPECT_EQ(fresh.DownPath(), "");
    EXPECT_FALSE(fresh.Working());
    EXPECT_FALSE(fresh.properties_changed());
}

// Worked example for 2500 bytes: chunks of 1024 give events at 1024 and 2048, the remainder gives
// 2500, then a closing pair repeats 2500; an empty body gives only the closing pair.
TEST_F(FileDownTest, ChunksAreReportedOneByOneThenTheClosingPair) {
    struct Case {
        std::size_t size;
        std::vector<int> downloads;  // received counts of the OnDownload events
    };
    const std::vector<Case> cases = {
        {0, {0, 0}},
        {1024, {1024, 1024, 1024}},
        {2500, {1024, 2048, 2500, 2500, 2500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        log.clear();
        std::string body(c.size, 'x');
        // Varied byte values, zero included, check the file is written byte for byte.
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = char(i * 7);
        // The same control runs for every case, so each case also checks it can start over after
        // completing.
        inet->script = {ok(body), ok(body)};
        run();
        std::vector<Event> expected;
        for (int r : c.downloads) expected.push_back({"download", r, int(c.size)});
        expected.push_back({"complete", int(c.size)});
        EXPECT_EQ(log, expected);
        EXPECT_EQ(target_bytes(), body);
        EXPECT_FALSE(control->Working());
        // The body crosses the network once: the first request stops at the headers.
        EXPECT_EQ(inet->requests, (std::vector<std::string>{"headers", "GET"}));
        inet->requests.clear();
    }
}

// Code 0 for a bare header, 1 for 404, 2 for any other status, including an unparseable one, whose
// message then ends right after the prefix.
TEST_F(FileDownTest, HeaderFailuresReportTheirCodeAndKeepTheOldFile) {
    struct Case {
        Answer answer;
        Event error;
    };
    const std::vector<Case> cases = {
        {raw("\r\n"), {"error", 0, 0, "서버를 찾을 수 없음"}},
        {status("404"), {"error", 1, 0, "서버에 파일이 존재하지 않음"}},
        {status("500"), {"error", 2, 0, "HTTP CODE: 500"}},
        {raw("garbage"), {"error", 2, 0, "HTTP CODE: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.text);
        log.clear();
        put_old_file();
        // Only the header answer is scripted; the request count below confirms no GET follows.
        inet->script = {c.answer};
        run();
        EXPECT_EQ(log, std::vector<Event>{c.error});
        EXPECT_EQ(inet->requests.size(), 1u) << "no body request after a failed header request";
        EXPECT_EQ(target_bytes(), "old program");
        inet->requests.clear();
    }
}

// The header promises 5000 bytes, so every failure here happens in the body step; socket errors
// report code 3 with the fake's code and info joined by a colon.
TEST_F(FileDownTest, BodyRequestFailuresNeverLeaveAFile) {
    Answer socket = ok("data");
    socket.state = Inet::kStateError;
    socket.code = 7;
    socket.info = "boom";
    Answer no_room = socket;
    no_room.code = Inet::kNoRoomCode;
    // The body stops at 3000 of the declared 5000 bytes; this is the one case where the old file
    // is gone too.
    Answer cut = ok(std::string(3000, 'a'));
    cut.fields["Content-length"] = "5000";
    struct Case {
        Answer body_answer;
        Event error;
        bool old_file_kept;
    };
    const std::vector<Case> cases = {
        {socket, {"error", 3, 0, "소켓 오류 - 7:boom"}, true},
        // The disk was full before the body could be held: a local failure, not the network's.
        {no_room, {"error", 5, 0, "파일을 쓸 수 없음"}, true},
        // An error page served for the body is not saved as the file.
        {status("500"), {"error", 2, 0, "HTTP CODE: 500"}, true},
        {cut,
         {"error", 3, 0, "소켓 오류 - 0:Connection closed before the whole body arrived"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.text);
        log.clear();
        put_old_file();
        inet->script = {ok(std::string(5000, 'a')), c.body_answer};
        run();
        // Download events may come before the error, so only the last entry is compared.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), c.error);
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const Event& e) { return e.kind == "complete"; }),
                  0);
        if (c.old_file_kept) {
            EXPECT_EQ(target_bytes(), "old program");
        } else {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        EXPECT_FALSE(control->Working());
    }
}

// An absent, non-numeric or out-of-int-range length all report size 0 while chunks arrive; the
// closing pair then reports 1500 received with size 0, then with size 1500.
TEST_F(FileDownTest, MissingLengthStillDownloadsAndReportsTheRealSizeAtTheEnd) {
    for (const char* length : {"", "abc", "99999999999"}) {
        SCOPED_TRACE(length);
        log.clear();
        Answer a = ok(std::string(1500, 'z'), false);
        if (*length) a.fields["Content-length"] = length;
        inet->script = {a, a};
        run();
        const std::vector<Event> expected = {{"download", 1024, 0},
                                             {"download", 1500, 0},
                                             {"download", 1500, 0},
                                             {"download", 1500, 1500},
                                             {"complete", 1500}};
        EXPECT_EQ(log, expected);
        EXPECT_EQ(target_bytes().size(), 1500u);
    }
}

TEST_F(FileDownTest, SecondCallIsRefusedWhileAnyRequestRuns) {
    inet->script = {ok(std::string(3000, 'q')), ok(std::string(3000, 'q'))};
    bool refused_in_header_wait = false;
    // Replaces the fixture's hook: the first round calls FileDownload while the header request is
    // still waiting, then ticks as usual.
    pump.on_event = [&] {
        // First round of events: the header request is still running.
        if (!refused_in_header_wait) {
            refused_in_header_wait = true;
            control->FileDownload();
        }
        inet->tick();
    };
    // log[0] is the first refusal and log[1] the first download event, so this fires once,
    // mid-body, and produces log[2].
    during_download = [&] {
        if (log.size() == 2) control->FileDownload();
    };
    run();
    const Event busy{"error", 4, 0, "이미 작업이 실행중입니다."};
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], busy);
    EXPECT_EQ(log[2], busy);
    EXPECT_EQ(log.back(), (Event{"complete", 3000}));
    EXPECT_EQ(target_bytes(), std::string(3000, 'q'));
    // Two requests mean neither refused call reached the network.
    EXPECT_EQ(inet->requests.size(), 2u);
}

TEST_F(FileDownTest, CancelWhileWritingRaisesNothingAndLeavesNoFile) {
    put_old_file();
    inet->script = {ok(std::string(5000, 'c')), ok(std::string(5000, 'c'))};
    // The second download event triggers Cancel; after it the log gains nothing, not even an
    // error.
    during_download = [&] {
        if (log.size() == 2) control->Cancel();
    };
    run();
    EXPECT_EQ(log.size(), 2u);
    // The old file is gone as well, not only the partial download.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(control->Working());
}

TEST_F(FileDownTest, CancelDuringTheHeaderRequestRaisesNothing) {
    put_old_file();
    inet->script = {ok("abc"), ok("abc")};
    // This hook never ticks the network, so the header request stays open until Cancel ends it and
    // Busy turns false to stop run.
    pump.on_event = [&] { control->Cancel(); };
    run();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(inet->requests.size(), 1u);
    EXPECT_EQ(target_bytes(), "old program");
    EXPECT_FALSE(control->Busy());
}

TEST_F(FileDownTest, FileThatCannotBeCreatedIsReportedWithItsOwnCode) {
    // A target inside a folder that does not exist reports code 5, with a message different from
    // the no-room case.
    control->set_DownPath((dir.path() / "missing" / "f.exe").string());
    inet->script = {ok("abc"), ok("abc")};
    run();
    EXPECT_EQ(log, (std::vector<Event>{{"error", 5, 0, "파일을 만들 수 없음"}}));
    EXPECT_FALSE(control->Working());
}

#ifndef _WIN32
// Whoever may write the folder cannot redirect the write: a link planted under the scratch
// file's name is taken away, and what it points to is never written.
TEST_F(FileDownTest, ALinkInPlaceOfTheFileIsRemovedNeverFollowed) {
    // outside holds content verified untouched at the end; the second link points at a path that
    // must never be created.
    const std::filesystem::path outside = dir.path() / "outside";
    std::ofstream(outside) << "not yours";
    for (const std::filesystem::path& points_to : {outside, dir.path() / "missing"}) {
        SCOPED_TRACE(points_to);
        log.clear();
        std::filesystem::create_symlink(points_to, target);
        inet->script = {ok("new program"), ok("new program")};
        run();
        // Completion with the new content and no link at the target shows the link was replaced
        // rather than written through.
        EXPECT_EQ(log.back().kind, "complete");
        EXPECT_FALSE(std::filesystem::is_symlink(target));
        EXPECT_EQ(target_bytes(), "new program");
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
        // Removing the target lets the next link be created under the same name.
        std::filesystem::remove(target);
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not yours");
}
#endif

TEST_F(FileDownTest, HostMayDestroyTheControlInAnEvent) {
    inet->script = {ok(std::string(3000, 'd')), ok(std::string(3000, 'd'))};
    // The host destroys the control in the first download event; inet is cleared first because the
    // control owns it, and run stops once control is null.
    during_download = [&] {
        inet = nullptr;
        control.reset();
    };
    run();
    // Exactly one event shows nothing fired after destruction.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(target)) << "the partial file goes with the control";
}

TEST_F(FileDownTest, PropertiesPersistAndEmptyValuesAreNotStored) {
    // The fixture's setters have already marked the properties changed.
    EXPECT_TRUE(control->properties_changed());
    // The bag starts with a stale URL entry; writing an empty URL removes it instead of storing an
    // empty value.
    FileDown::PropertyBag bag{{"URL", "stale"}};
    control->set_URL("");
    control->WriteProperties(bag);
    EXPECT_EQ(bag, (FileDown::PropertyBag{{"DownPath", target.string()}}));
    EXPECT_FALSE(control->properties_changed());

    FileDown reloaded(std::make_unique<FakeInet>(), pump);
    // Reading a bag with no URL key leaves URL empty.
    reloaded.ReadProperties(bag);
    EXPECT_EQ(reloaded.URL(), "");
    EXPECT_EQ(reloaded.DownPath(), target.string());
}

}  // namespace
}  // namespace presslane
