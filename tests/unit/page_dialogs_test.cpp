#include "browse/page_dialogs.h"

#include <gtest/gtest.h>

namespace presslane {
namespace {

using Kind = PageDialogs::Kind;

TEST(PageDialogs, OffersToStopFromTheSecondDialogOfALoadOn) {
    PageDialogs dialogs;
    for (int load = 0; load < 2; ++load) {
        const auto first = dialogs.request(Kind::Alert, true);
        EXPECT_TRUE(first.show);
        EXPECT_FALSE(first.offer_stop);
        dialogs.answered(false);
        for (Kind kind : {Kind::Confirm, Kind::Prompt, Kind::Leave, Kind::Alert}) {
            const auto next = dialogs.request(kind, true);
            EXPECT_TRUE(next.show);
            EXPECT_TRUE(next.offer_stop);
            dialogs.answered(false);
        }
        dialogs.navigated();
    }
}

// Once stopped, nothing shows until the next document; the question before leaving lets the
// reader go, everything else is cancelled.
TEST(PageDialogs, StoppedDialogsAreAnsweredUnseenUntilTheNextNavigation) {
    PageDialogs dialogs;
    dialogs.request(Kind::Alert, true);
    dialogs.answered(false);
    dialogs.request(Kind::Alert, true);
    dialogs.answered(true);
    for (int i = 0; i < 1000; ++i) {
        const auto d = dialogs.request(Kind::Alert, true);
        ASSERT_FALSE(d.show);
        EXPECT_FALSE(d.answer);
    }
    EXPECT_FALSE(dialogs.request(Kind::Confirm, true).answer);
    EXPECT_FALSE(dialogs.request(Kind::Prompt, true).answer);
    const auto leave = dialogs.request(Kind::Leave, true);
    EXPECT_FALSE(leave.show);
    EXPECT_TRUE(leave.answer);

    dialogs.navigated();
    const auto again = dialogs.request(Kind::Alert, true);
    EXPECT_TRUE(again.show);
    EXPECT_FALSE(again.offer_stop);
}

TEST(PageDialogs, APageOutOfSightNeverShowsOneNorCountsIt) {
    PageDialogs dialogs;
    for (Kind kind : {Kind::Alert, Kind::Confirm, Kind::Prompt, Kind::Leave}) {
        const auto d = dialogs.request(kind, false);
        EXPECT_FALSE(d.show);
        EXPECT_EQ(d.answer, kind == Kind::Leave);
    }
    // The first dialog seen is still the first.
    EXPECT_FALSE(dialogs.request(Kind::Alert, true).offer_stop);
}

TEST(PageDialogs, AReaderWhoLeavesHearsNoMoreFromThatPage) {
    PageDialogs dialogs;
    dialogs.request(Kind::Alert, true);
    dialogs.reader_left();
    EXPECT_FALSE(dialogs.request(Kind::Alert, true).show);
    EXPECT_TRUE(dialogs.request(Kind::Leave, true).answer);
    dialogs.navigated();
    EXPECT_TRUE(dialogs.request(Kind::Alert, true).show);
}

TEST(PageDialogs, TitleNamesThePagesHost) {
    EXPECT_EQ(PageDialogs::title("news.example.kr"), "웹 페이지 메시지 - news.example.kr");
    EXPECT_EQ(PageDialogs::title(""), "웹 페이지 메시지");
}

}  // namespace
}  // namespace presslane
