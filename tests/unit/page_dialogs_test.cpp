/*
 * Tests PageDialogs, which decides for each alert, confirm, prompt or leave-page question from a
 * page whether it is shown, whether the reader is offered to stop further dialogs, and which
 * answer is given when it is not shown. request() takes the kind, a document key and whether the
 * page is in sight. answered(true) stops that document's dialogs. A different key starts counting
 * afresh.
 */
#include "browse/page_dialogs.h"

#include <gtest/gtest.h>

namespace presslane {
namespace {

using Kind = PageDialogs::Kind;

TEST(PageDialogs, OffersToStopFromTheSecondDialogOfALoadOn) {
    PageDialogs dialogs;
    // Counting restarts for each document key: the first dialog offers no stop, and every later
    // kind does.
    for (const char* document : {"1|a", "1|b"}) {
        const auto first = dialogs.request(Kind::Alert, document, true);
        EXPECT_TRUE(first.show);
        EXPECT_FALSE(first.offer_stop);
        dialogs.answered(false);
        for (Kind kind : {Kind::Confirm, Kind::Prompt, Kind::Leave, Kind::Alert}) {
            const auto next = dialogs.request(kind, document, true);
            EXPECT_TRUE(next.show);
            EXPECT_TRUE(next.offer_stop);
            dialogs.answered(false);
        }
    }
}

// Once stopped, nothing shows until the next document, however long the page goes on; the question
// before leaving lets the reader go, everything else is cancelled.
TEST(PageDialogs, StoppedDialogsAreAnsweredUnseenUntilTheNextNavigation) {
    PageDialogs dialogs;
    dialogs.request(Kind::Alert, "a", true);
    dialogs.answered(false);
    dialogs.request(Kind::Alert, "a", true);
    // Answering true to the offer stops this document's dialogs.
    dialogs.answered(true);
    for (int i = 0; i < 1000; ++i) {
        const auto d = dialogs.request(Kind::Alert, "a", true);
        // ASSERT ends the loop at the first shown dialog instead of reporting a thousand failures.
        ASSERT_FALSE(d.show);
        EXPECT_FALSE(d.answer);
    }
    EXPECT_FALSE(dialogs.request(Kind::Confirm, "a", true).answer);
    EXPECT_FALSE(dialogs.request(Kind::Prompt, "a", true).answer);
    const auto leave = dialogs.request(Kind::Leave, "a", true);
    EXPECT_FALSE(leave.show);
    EXPECT_TRUE(leave.answer);

    // A navigation, also to the same address, is a new document.
    const auto again = dialogs.request(Kind::Alert, "b", true);
    EXPECT_TRUE(again.show);
    EXPECT_FALSE(again.offer_stop);
}

TEST(PageDialogs, APageOutOfSightNeverShowsOneNorCountsIt) {
    PageDialogs dialogs;
    for (Kind kind : {Kind::Alert, Kind::Confirm, Kind::Prompt, Kind::Leave}) {
        // Hidden pages answer unseen: true only for the leave question, false otherwise, and the
        // request is not counted.
        const auto d = dialogs.request(kind, "a", false);
        EXPECT_FALSE(d.show);
        EXPECT_EQ(d.answer, kind == Kind::Leave);
    }
    // The first dialog seen is still the first.
    EXPECT_FALSE(dialogs.request(Kind::Alert, "a", true).offer_stop);
}

TEST(PageDialogs, AReaderWhoLeavesHearsNoMoreFromThatPage) {
    PageDialogs dialogs;
    dialogs.request(Kind::Alert, "a", true);
    // Leaving silences the page just as stopping does, until another document key arrives.
    dialogs.reader_left();
    EXPECT_FALSE(dialogs.request(Kind::Alert, "a", true).show);
    EXPECT_TRUE(dialogs.request(Kind::Leave, "a", true).answer);
    EXPECT_TRUE(dialogs.request(Kind::Alert, "b", true).show);
}

TEST(PageDialogs, TitleNamesThePagesHost) {
    EXPECT_EQ(PageDialogs::title("news.example.kr"), "웹 페이지 메시지 - news.example.kr");
    // An empty host gives the bare title, with no dash.
    EXPECT_EQ(PageDialogs::title(""), "웹 페이지 메시지");
}

}  // namespace
}  // namespace presslane
