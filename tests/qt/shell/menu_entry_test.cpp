// Menu titles and items as a screen reader finds them: named without their access letters, the
// letter given as the entry's shortcut.
#include "common/qt/menu_entry_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace presslane {
namespace {

// A "(&X)" suffix goes together with the space before it, "&&" becomes a literal "&", and a
// trailing lone "&" is dropped. Text in parentheses without an "&" is kept.
TEST(MenuEntryNames, DropTheAccessLetterAndKeepTheRest) {
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"기사편집(&A)", "기사편집"},
        {"프레스레인 - 자동실행 설정 (&S)", "프레스레인 - 자동실행 설정"},
        {"Exit (&X)", "Exit"},
        {"&Exit", "Exit"},
        {"저장 && 닫기", "저장 & 닫기"},
        {"기사 스크랩", "기사 스크랩"},
        {"(괄호) 그대로", "(괄호) 그대로"},
        {"끝에 &", "끝에 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(without_access_letter(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name))
            << c.caption;
    }
}

// Names come without access letters. Each letter is reported as "Alt+" plus the letter, while an
// item's explicit shortcut such as F9 is reported as set.
TEST(MenuEntryNames, TitlesAndItemsOnTheBusGiveTheLetterAsTheirShortcut) {
    install_menu_entry_accessibility();
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu("기사편집(&A)");
    QAction* item = menu->addAction("프레스레인 - 자동실행 설정 (&S)");
    QAction* keyed = menu->addAction("기사 인쇄하기");
    keyed->setShortcut(QKeySequence("F9"));
    window.show();

    // A menu's title is reached through its menuAction, whose parent is the menu bar.
    QAccessibleInterface* title = QAccessible::queryAccessibleInterface(menu->menuAction());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(QAccessible::Name), "기사편집");
    EXPECT_EQ(title->text(QAccessible::Accelerator), "Alt+A");
    EXPECT_EQ(title->role(), QAccessible::MenuItem);
    EXPECT_EQ(title->parent()->object(), window.menuBar());
    EXPECT_EQ(title->childCount(), 1);

    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(QAccessible::Name), "프레스레인 - 자동실행 설정");
    EXPECT_EQ(entry->text(QAccessible::Accelerator), "Alt+S");
    EXPECT_EQ(entry->parent()->object(), menu);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(keyed)->text(QAccessible::Accelerator), "F9");

    // The bar marks the title: it is the focused one.
    window.menuBar()->setActiveAction(menu->menuAction());
    // An entry that was never disabled still reports itself enabled.
    EXPECT_TRUE(title->state().focused);
    EXPECT_FALSE(entry->state().disabled);
    // Closes the menu before the window is destroyed at the end of the scope.
    menu->hide();
}

}  // namespace
}  // namespace presslane
