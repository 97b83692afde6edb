/*
 * Tests MpvPlayer on its own, against the loopback IcyStream and locally generated libavfilter
 * sources. The tests cover playback and ICY titles, failure and recovery, settings made before any
 * address, a missing or wrong library, video drawing, full screen, resource release and mouse
 * reports. Each test builds one player in a host window and polls with wait_until, which runs Qt
 * events so that the player's queued notifications arrive. main creates the QApplication and then
 * forces the C numeric locale before any test runs.
 */
#include "media/qt/mpv_player.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "icy_stream.h"

namespace presslane {
namespace {

// Runs events until the condition holds or the seconds have passed.
bool wait_until(const std::function<bool()>& done, int seconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < seconds * 1000) QTest::qWait(50);
    // Checked once more, so a condition that becomes true at the deadline still passes.
    return done();
}

struct MpvPlayerTest : ::testing::Test {
    MpvPlayerTest() {
        stream.start();
        host.resize(300, 260);
        player = new MpvPlayer(&host, "null");
        player->setGeometry(10, 10, 200, 150);
        host.show();
    }
    // Declared before host, so the server outlives the player during teardown.
    IcyStream stream{"Loopback Station", "Loopback Tune"};
    QWidget host;
    MpvPlayer* player;
};

TEST_F(MpvPlayerTest, PlaysAnIcyStreamAndReportsItsTitle) {
    player->set_FileName(stream.url("/stream"));
    EXPECT_EQ(player->FileName(), stream.url("/stream"));
    // A position past 0.5 s, and then 0.5 s further, shows the audio is decoded continuously, not
    // only opened.
    ASSERT_TRUE(wait_until([&] { return player->position() > 0.5; }, 20)) << player->position();
    const double first = player->position();
    EXPECT_TRUE(wait_until([&] { return player->position() > first + 0.5; }, 10));
    EXPECT_TRUE(wait_until(
        [&] { return player->GetMediaInfoString(MediaPlayer::kClipTitle) == "Loopback Tune"; },
        10));
    EXPECT_EQ(player->GetMediaInfoString(MediaPlayer::kClipAuthor), "Loopback Station");
    EXPECT_EQ(player->GetMediaInfoString(MediaPlayer::kClipCopyright), "");
    EXPECT_FALSE(player->failed());
}

TEST_F(MpvPlayerTest, AnAddressThatCannotBeOpenedShowsTheErrorStateAndTheNextOnePlays) {
    // A 404 from the loopback server, an http address on port 1 and an mms address on port 1 must
    // each fail with the same notice and no title.
    for (const std::string& bad : {stream.url("/missing"), std::string("http://127.0.0.1:1/none"),
                                   std::string("mms://127.0.0.1:1/radio")}) {
        player->set_FileName(bad);
        EXPECT_TRUE(wait_until([&] { return player->failed(); }, 20)) << bad;
        EXPECT_EQ(player->GetMediaInfoString(MediaPlayer::kClipTitle), "") << bad;
        EXPECT_EQ(player->notice(), "재생할 수 없는 주소입니다") << bad;
    }
    player->set_FileName(stream.url("/stream"));
    // A good address clears the failure at once, before anything plays.
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(wait_until([&] { return player->position() > 0.5; }, 20));
}

TEST_F(MpvPlayerTest, MuteAndVolumeSetBeforeTheFirstAddressReachThePlayer) {
    // Set before the player has opened anything, then checked against the player's own properties
    // as well as its getters.
    player->set_Mute(true);
    player->set_Volume(40);
    player->set_FileName(stream.url("/stream"));
    ASSERT_TRUE(wait_until([&] { return player->position() > 0.5; }, 20));
    EXPECT_EQ(player->property("mute"), "yes");
    EXPECT_EQ(std::stod(player->property("volume")), 40.0);
    EXPECT_TRUE(player->Mute());
    EXPECT_EQ(player->Volume(), 40);
}

TEST_F(MpvPlayerTest, WithoutALibmpvThatLoadsEveryAddressFailsQuietly) {
    // A library that is missing, and one that loads but is not libmpv: the player says that
    // libmpv is needed.
    for (const char* library : {"libpresslane-missing.so.2", "libz.so.1"}) {
        // The third argument names the library the player loads in place of libmpv.
        MpvPlayer without(&host, "null", library);
        without.setGeometry(10, 10, 200, 150);
        without.show();
        without.set_Volume(30);
        without.set_FileName(stream.url("/stream"));
        // The failure is known straight after set_FileName, with no waiting.
        EXPECT_TRUE(without.failed()) << library;
        EXPECT_EQ(without.notice(), MpvPlayer::kNoLibmpvText) << library;
        EXPECT_EQ(without.PlayState(), MediaPlayer::Playback::Stopped) << library;
        // Play cannot revive the player: position stays negative and no title is reported.
        without.Play();
        EXPECT_TRUE(without.failed()) << library;
        EXPECT_LT(without.position(), 0) << library;
        EXPECT_EQ(without.GetMediaInfoString(MediaPlayer::kClipTitle), "") << library;
        // The pane says so in the error's reddish colour.
        const QImage shown = without.grab().toImage();
        int reddish = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // A pixel counts when its red is over 120 and exceeds its green by more than 50;
                // more than 20 such pixels show the error colour was drawn.
                if (c.red() > 120 && c.red() > c.green() + 50) ++reddish;
            }
        }
        EXPECT_GT(reddish, 20) << library;
        // The player never connected to the server.
        EXPECT_EQ(stream.listeners(), 0) << library;
    }
}

TEST_F(MpvPlayerTest, VideoIsDrawnIntoTheWidget) {
    // libavfilter's test pattern: coloured bars, generated locally.
    player->set_FileName("av://lavfi:testsrc=size=160x120:rate=10");
    // has_video only says a video track is known; a frame may not be drawn yet.
    ASSERT_TRUE(wait_until([&] { return player->has_video(); }, 20));
    const auto coloured = [&] {
        const QImage shown = player->grab().toImage();
        int count = 0;
        // Every 7th pixel in both directions gives about 29 by 22 samples on the 200 by 150 pane.
        // More than 50 of them must be non-dark, with a channel sum over 150.
        for (int y = 0; y < shown.height(); y += 7) {
            for (int x = 0; x < shown.width(); x += 7) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() + c.green() + c.blue() > 150) ++count;
            }
        }
        return count;
    };
    // The first frame is drawn a moment after the video is known.
    wait_until([&] { return coloured() > 50; }, 10);
    // The wait's result is ignored; this check reports the final count.
    EXPECT_GT(coloured(), 50);
}

TEST_F(MpvPlayerTest, FullScreenLeavesThePaneAndComesBack) {
    const QRect before = player->geometry();
    // Full screen detaches the pane into its own window; a width over 1000 is taken as covering
    // the screen.
    player->set_DisplaySize(MediaPlayer::kFullScreen);
    EXPECT_EQ(player->DisplaySize(), 3);
    EXPECT_TRUE(player->isWindow());
    EXPECT_TRUE(wait_until([&] { return player->isFullScreen() && player->width() > 1000; }, 5));
    // After passing through 1 and 0 and ending on 4, the pane must be back under host with its old
    // geometry and visible, and 4 must be kept as the size.
    for (int size : {1, 0, 4}) player->set_DisplaySize(size);
    EXPECT_EQ(player->DisplaySize(), 4);
    EXPECT_EQ(player->parentWidget(), &host);
    EXPECT_EQ(player->geometry(), before);
    EXPECT_TRUE(player->isVisible());
}

// The process's proportional share of memory in kB, and its threads.
long memory_kb() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string key;
    long kb = 0;
    // Reads whitespace-separated tokens and skips each non-matching line to its end, so only a
    // line starting with Pss: yields a number. It returns -1 when none is found, which fails the
    // test's ASSERT_GT.
    while (in >> key) {
        if (key == "Pss:") {
            in >> kb;
            return kb;
        }
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return -1;
}

int thread_count() {
    // Counts one directory entry per thread of this process.
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}

TEST_F(MpvPlayerTest, RepeatedPlaysAndStopsGiveTheirMemoryAndThreadsBack) {
    // Every opened address makes libmpv probe it with a zeroed 10 MiB buffer, freed at once; a
    // day of radio is hundreds of plays. The first play loads libmpv and its libraries.
    const auto play_and_stop = [&](int n) {
        // Each play uses a distinct query, so each is a new address and is logged separately by
        // the server.
        player->set_FileName(stream.url("/stream?" + std::to_string(n)));
        EXPECT_TRUE(wait_until([&] { return player->position() > 0.2; }, 20)) << n;
        player->Stop();
        // Idle, with no listener, shows that both the player and the server have let go of the
        // stream.
        EXPECT_TRUE(wait_until(
            [&] { return player->property("idle-active") == "yes" && stream.listeners() == 0; },
            10))
            << n;
    };
    // The baseline is taken after one play, so library loading does not count as growth.
    play_and_stop(0);
    const long before = memory_kb();
    const int threads = thread_count();
    ASSERT_GT(before, 0);
    for (int n = 1; n <= 8; ++n) play_and_stop(n);
    // Eight more plays may add less than 6 MiB of proportional memory.
    EXPECT_LT(memory_kb() - before, 6 * 1024) << "kB after the first play: " << before;
    // Threads may end a moment after the stop, so they get 5 s to fall back to the baseline.
    EXPECT_TRUE(wait_until([&] { return thread_count() <= threads; }, 5))
        << thread_count() << " threads, " << threads << " after the first play";
}

TEST_F(MpvPlayerTest, MouseEventsReportButtonShiftAndTwips) {
    std::vector<std::string> seen;
    auto record = [&](const char* kind) {
        return [&seen, kind](int button, int shift, float x, float y) {
            seen.push_back(std::string(kind) + " " + std::to_string(button) + " " +
                           std::to_string(shift) + " " + std::to_string(int(x)) + " " +
                           std::to_string(int(y)));
        };
    };
    player->on_mouse_down = record("down");
    player->on_mouse_up = record("up");
    player->on_dbl_click = record("dbl");
    QTest::mousePress(player, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(player, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseDClick(player, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    ASSERT_GE(seen.size(), 3u);
    // The right button is 2 and Shift is 1. Positions are scaled by 15, so (10, 20) pixels become
    // (150, 300) and (4, 6) become (60, 90).
    EXPECT_EQ(seen[0], "down 2 1 150 300");
    EXPECT_EQ(seen[1], "up 2 1 150 300");
    // Searched for rather than indexed, since other mouse events may be reported before the double
    // click.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "dbl 1 0 60 90"), seen.end());
}

}  // namespace
}  // namespace presslane

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Created after InitGoogleTest has removed its own flags from argv, and before the locale
    // call, because on Unix QApplication sets the process locale from the environment.
    QApplication app(argc, argv);
    // libmpv reads numbers in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
