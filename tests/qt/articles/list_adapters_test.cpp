/*
 * Checks that the list adapters follow their Qt widgets. WidgetListBox refills an editable combo
 * box and leaves the typed text alone. TreeListView reads rows and selection straight from a
 * QTreeWidget. The bookmarks window saves its list exactly once, whichever way it is closed.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "bookmarks/qt/bookmarks_dialog.h"
#include "bookmarks/qt/widget_list_box.h"
#include "common/qt/qt_event_pump.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_dialogs.h"
#include "fakes/temp_dir.h"
#include "scrap/qt/tree_list_view.h"

namespace presslane {
namespace {

TEST(WidgetListBox, RefillingAComboBoxKeepsWhatIsTypedInTheBox) {
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("typed address");
    WidgetListBox list(&combo);
    list.clear();
    list.add_item("뉴스");
    list.add_item("두 단어");
    EXPECT_EQ(combo.currentText(), "typed address");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1), "두 단어");
    // An index past the last item reads as an empty string, not a failure.
    EXPECT_EQ(list.item(2), "");
    list.add_items({"셋", "넷"});
    EXPECT_EQ(combo.currentText(), "typed address");
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(3), "넷");
}

TEST(TreeListView, RowsSelectionAndRemovalFollowTheWidget) {
    QTreeWidget tree;
    tree.setColumnCount(3);
    TreeListView list(&tree);
    list.add_rows({{"d1", "t1", "http://a"}, {"d2", "t2", "http://b"}});
    // An empty batch adds no rows.
    list.add_rows({});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.selected(), -1);
    tree.topLevelItem(1)->setSelected(true);
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(list.row(1), (ScrapRow{"d2", "t2", "http://b"}));
    // Removing the row above the selected one moves the selected index from 1 down to 0.
    list.remove_row(0);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.selected(), 0);
    // An index past the end removes nothing and reads back as an empty row.
    list.remove_row(5);
    EXPECT_EQ(list.row(5), ScrapRow{});
}

// Escape and the close box bypass the window's buttons: both must still save the list once.
TEST(BookmarksWindowOnScreen, EveryRouteOutSavesTheListOnce) {
    for (const bool escape : {true, false}) {
        TempDir dir;
        // The blank line between the two entries is not a bookmark, so the list shows two.
        std::ofstream(dir.path() / "bookmark.res", std::ios::binary)
            << "A|http://a\r\n\r\nB|http://b\r\n";
        FakeBrowser main;
        FakeDialogs dialogs;
        QtEventPump pump;
        int reloads = 0;
        BookmarksDialog form(main, dialogs, pump, dir.path(), {{}, [&reloads] { ++reloads; }});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* list = form.findChild<QListWidget*>("BookmarkList");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(form.findChild<QLabel*>("CountLabel")->text(), "2 개");
        list->setCurrentRow(0);
        // Deleting A leaves only B, so the saved file must hold that one line, with the blank line
        // gone.
        form.controller().delete_selected();
        if (escape) {
            QTest::keyClick(&form, Qt::Key_Escape);
        } else {
            form.close();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(bytes_of(dir.path() / "bookmark.res"), "B|http://b\r\n") << escape;
        // Each pass builds a fresh dialog and counter, so exactly one reload per way out shows the
        // save ran once.
        EXPECT_EQ(reloads, 1);
    }
}

}  // namespace
}  // namespace presslane
