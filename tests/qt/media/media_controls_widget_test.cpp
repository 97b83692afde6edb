/*
 * Drives MediaControlsWidget against a real MpvPlayer playing the loopback IcyStream. The tests
 * click its buttons and check both the widget's signs, tooltips and accessible names and the
 * player's state and properties. The fixture starts the server, then places player and strip in
 * one host window. Each test sets an address and waits with pump_until for the player to report a
 * state before acting, and the server's listener count shows when the player really opens or drops
 * its connection.
 */
#include "media/qt/media_controls_widget.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QAbstractSlider>
#include <QTest>

#include "icy_stream.h"
#include "media/qt/mpv_player.h"
#include "media/qt/strip_button.h"
#include "support/pump_until.h"

namespace presslane {
namespace {

using Playback = MediaPlayer::Playback;

// The strip under a real player, against the loopback radio.
struct MediaControlsWidgetTest : ::testing::Test {
    MediaControlsWidgetTest() {
        // Started first, so its port is bound before any test builds an address from it.
        stream.start();
        host.resize(200, 200);
        player = new MpvPlayer(&host, "null");
        player->setGeometry(6, 6, 157, 100);
        strip = new MediaControlsWidget(*player, &host);
        strip->setGeometry(6, 108, 157, 45);
        host.show();
    }
    template <typename W>
    W* child(const char* name) {
        // Finds the strip's descendants by object name; a wrong name yields null.
        return strip->findChild<W*>(name);
    }
    StripButton* button(const char* name) { return child<StripButton>(name); }
    QString accessible_name(QWidget* w) {
        // Reads the name given to assistive tools, which carries the title and the button labels
        // checked below.
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Declared before host, so it is destroyed after host and the widgets placed in it, and the
    // server stays up while the player closes.
    IcyStream stream{"Loopback Station", "Loopback Tune"};
    QWidget host;
    MpvPlayer* player;
    MediaControlsWidget* strip;
};

TEST_F(MediaControlsWidgetTest, ShowsTheTitleAndStopsAndPlaysTheStream) {
    // With no address loaded, neither play nor stop can be used.
    EXPECT_FALSE(button("MediaPlay")->isEnabled());
    EXPECT_FALSE(button("MediaStop")->isEnabled());
    player->set_FileName(stream.url("/stream"));
    ASSERT_TRUE(pump_until([&] { return player->PlayState() == Playback::Playing; }, 20000));
    // The title comes from the stream's ICY StreamTitle block, which the server sends only after
    // 8000 stream bytes.
    EXPECT_TRUE(pump_until(
        [&] { return accessible_name(child<QWidget>("MediaTitle")) == "Loopback Tune"; }, 15000))
        << accessible_name(child<QWidget>("MediaTitle")).toStdString();
    EXPECT_EQ(button("MediaPlay")->sign(), StripButton::Sign::Pause);
    EXPECT_EQ(accessible_name(button("MediaPlay")), "일시정지");
    EXPECT_EQ(stream.listeners(), 1);

    click("MediaStop");
    // Stop must close the connection: the server's release callback brings the count to 0.
    EXPECT_TRUE(pump_until([&] { return stream.listeners() == 0; }, 10000));
    EXPECT_EQ(player->PlayState(), Playback::Stopped);
    EXPECT_TRUE(pump_until([&] { return player->property("idle-active") == "yes"; }, 10000));
    EXPECT_EQ(button("MediaPlay")->sign(), StripButton::Sign::Play);
    EXPECT_FALSE(button("MediaStop")->isEnabled());
    // Stopping clears the title but keeps the address, which the next Play reopens.
    EXPECT_EQ(accessible_name(child<QWidget>("MediaTitle")), "");
    EXPECT_EQ(player->FileName(), stream.url("/stream"));

    // Play opens the same address again; pause keeps it open.
    click("MediaPlay");
    EXPECT_TRUE(pump_until([&] { return player->PlayState() == Playback::Playing; }, 20000));
    EXPECT_TRUE(pump_until([&] { return stream.listeners() == 1; }, 10000));
    // The same button toggles between pausing and resuming, and its sign shows the next action.
    // Stop stays enabled while paused.
    click("MediaPlay");
    EXPECT_EQ(player->PlayState(), Playback::Paused);
    EXPECT_EQ(player->property("pause"), "yes");
    EXPECT_EQ(button("MediaPlay")->sign(), StripButton::Sign::Play);
    EXPECT_TRUE(button("MediaStop")->isEnabled());
    click("MediaPlay");
    EXPECT_EQ(player->property("pause"), "no");
    EXPECT_EQ(player->PlayState(), Playback::Playing);
}

TEST_F(MediaControlsWidgetTest, MuteAndVolumeReachThePlayer) {
    player->set_FileName(stream.url("/stream"));
    ASSERT_TRUE(pump_until([&] { return player->PlayState() == Playback::Playing; }, 20000));
    click("MediaMute");
    EXPECT_EQ(player->property("mute"), "yes");
    EXPECT_EQ(button("MediaMute")->sign(), StripButton::Sign::Muted);
    EXPECT_EQ(button("MediaMute")->toolTip(), "소리 켜기 (M)");
    click("MediaMute");
    EXPECT_EQ(player->property("mute"), "no");
    auto* volume = child<QAbstractSlider>("MediaVolume");
    volume->setFocus();
    // Two Left steps are expected to land on 90, seen in the widget's value, in the player's
    // volume property and in the tooltip.
    QTest::keyClick(volume, Qt::Key_Left);
    QTest::keyClick(volume, Qt::Key_Left);
    EXPECT_EQ(player->Volume(), 90);
    EXPECT_EQ(std::stod(player->property("volume")), 90.0);
    EXPECT_EQ(volume->toolTip(), "음량 90% (위/아래 화살표)");
}

TEST_F(MediaControlsWidgetTest, AnotherAddressReplacingAPlayingStreamShowsPlaying) {
    // The end of the first stream is reported after the second address was set.
    player->set_FileName(stream.url("/stream?first"));
    ASSERT_TRUE(pump_until([&] { return player->PlayState() == Playback::Playing; }, 20000));
    const std::string second = stream.url("/stream?second");
    player->set_FileName(second);
    EXPECT_TRUE(pump_until(
        [&] { return player->property("path") == second && player->position() > 1.0; }, 20000));
    // That late report must not leave the state at Stopped.
    EXPECT_EQ(player->PlayState(), Playback::Playing);
    EXPECT_EQ(button("MediaPlay")->sign(), StripButton::Sign::Pause);
    EXPECT_TRUE(button("MediaStop")->isEnabled());
}

TEST_F(MediaControlsWidgetTest, AStreamThatEndsOrFailsShowsStopped) {
    // One source ends by itself after a second; the other is answered with 404.
    for (const std::string& address :
         {std::string("av://lavfi:sine=frequency=440:duration=1"), stream.url("/missing")}) {
        player->set_FileName(address);
        // Right after an address is set, the button already shows Pause, before the player has
        // opened anything.
        EXPECT_EQ(button("MediaPlay")->sign(), StripButton::Sign::Pause) << address;
        EXPECT_TRUE(pump_until([&] { return player->PlayState() == Playback::Stopped; }, 20000))
            << address;
        EXPECT_EQ(button("MediaPlay")->sign(), StripButton::Sign::Play) << address;
        // Play stays usable for a retry, while stop is disabled.
        EXPECT_TRUE(button("MediaPlay")->isEnabled()) << address;
        EXPECT_FALSE(button("MediaStop")->isEnabled()) << address;
    }
}

}  // namespace
}  // namespace presslane
