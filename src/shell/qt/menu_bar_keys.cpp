/*
 * Drives a QMenuBar from the keyboard through one event filter, installed on the bar at
 * construction and on the menus of its titles for each keyboard visit. enter marks the first shown
 * title, remembers the focused widget and sets active_, which gates the whole filter; key presses
 * on the bar then step, open or leave. A menu's hide goes through menu_closed, which defers its
 * decision so the menu's own key or click finishes first, carrying an Esc over in escaped_. A
 * proxy style set on the bar draws the keyboard's marked title sunken.
 */
#include "shell/qt/menu_bar_keys.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace presslane {
namespace {

// The style draws a menu bar's title marked only while its menu is open: the title the keyboard
// is on in the focused bar is drawn so too, so that a reader who sees the screen sees it.
class FocusedTitleStyle : public QProxyStyle {
public:
    // Only a selected menu-bar item in a focused bar is redrawn, from a copy of its option with
    // State_Sunken added; every other element reaches the base style unchanged.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && widget && widget->hasFocus() &&
            (item->state & State_Selected)) {
            QStyleOptionMenuItem marked(*item);
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// enter, step and the letter search skip any action failing this, so the marked title always has a
// menu to open.
bool shown_title(const QAction* action) {
    return action->isVisible() && !action->isSeparator() && action->menu() != nullptr;
}

}  // namespace

// The style is parented to the bar so it is deleted with it.
MenuBarKeys::MenuBarKeys(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    bar_.installEventFilter(this);
    auto* style = new FocusedTitleStyle;
    style->setParent(&bar_);
    bar_.setStyle(style);
}

void MenuBarKeys::enter() {
    QAction* first = nullptr;
    for (QAction* action : bar_.actions()) {
        if (shown_title(action)) {
            first = action;
            break;
        }
    }
    if (first == nullptr) return;
    // Only the first enter of a visit records the focus and installs the menu filters, so a
    // repeated enter keeps the widget from before.
    if (!active_) {
        QWidget* focused = QApplication::focusWidget();
        // With the bar already focused there is nowhere to return; leave then only clears the
        // focus.
        return_to_ = focused != &bar_ ? focused : nullptr;
        for (QAction* action : bar_.actions()) {
            if (QMenu* menu = action->menu()) menu->installEventFilter(this);
        }
    }
    active_ = true;
    bar_.setFocus(Qt::MenuBarFocusReason);
    show_title(first);
}

void MenuBarKeys::show_title(QAction* title) {
    title_ = title;
    // The bar marks a title without opening its menu as it does under the pointer.
    const QPoint at = bar_.actionGeometry(title).center();
    QMouseEvent moved(QEvent::MouseMove, at, bar_.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&bar_, &moved);
    // The child index is the title's position among all the bar's actions, separators and hidden
    // ones included.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent focused(&bar_, QAccessible::Focus);
    focused.setChild(static_cast<int>(bar_.actions().indexOf(title)));
    QAccessible::updateAccessibility(&focused);
}

// Adding count keeps the index non-negative: with four actions, at 0 and by -1, (0 - 1 + 4) % 4 =
// 3. With no marked title indexOf gives -1, so by 1 lands on 0. At most count tries, so with no
// shown title nothing changes.
void MenuBarKeys::step(int by) {
    const QList<QAction*> actions = bar_.actions();
    const auto count = actions.size();
    auto at = actions.indexOf(title_);
    for (qsizetype i = 0; i < count; ++i) {
        at = (at + by + count) % count;
        if (shown_title(actions[at])) {
            show_title(actions[at]);
            return;
        }
    }
}

// setActiveAction opens the title's menu; the first visible, enabled item that is not a separator
// is then marked, and none is if the menu has no such item.
void MenuBarKeys::open_title() {
    if (title_ == nullptr) return;
    bar_.setActiveAction(title_);
    QMenu* menu = title_->menu();
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isEnabled() || !item->isVisible()) continue;
        menu->setActiveAction(item);
        break;
    }
}

void MenuBarKeys::leave() {
    active_ = false;
    title_ = nullptr;
    bar_.setActiveAction(nullptr);
    for (QAction* action : bar_.actions()) {
        if (QMenu* menu = action->menu()) menu->removeEventFilter(this);
    }
    // Focus moves back only if the bar still holds it, so a click that already moved the focus
    // elsewhere is not overridden.
    if (return_to_ && bar_.hasFocus())
        return_to_->setFocus(Qt::MenuBarFocusReason);
    else if (bar_.hasFocus())
        bar_.clearFocus();
    return_to_ = nullptr;
}

void MenuBarKeys::menu_closed(QAction* title) {
    // Run once the menu's own key or click is done: an item it triggers runs first.
    QTimer::singleShot(0, this, [this, title, escaped = escaped_] {
        if (!active_) return;
        for (QAction* action : bar_.actions()) {
            // A visible menu means another title's menu opened in this one's place, so the visit
            // goes on.
            if (action->menu() && action->menu()->isVisible()) return;
        }
        if (escaped) {
            bar_.setFocus(Qt::MenuBarFocusReason);
            show_title(title);
        } else {
            leave();
        }
    });
    escaped_ = false;
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!active_) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu != nullptr) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escaped_ = true;
        if (event->type() == QEvent::Hide) menu_closed(menu->menuAction());
        return false;
    }
    if (watched != &bar_) return false;
    if (event->type() == QEvent::FocusOut) {
        // A click elsewhere or another window ends the keyboard's visit; a menu opening does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason) {
            QTimer::singleShot(0, this, [this] {
                // Checked again after the event loop, since the focus may have come back or a
                // popup opened meanwhile.
                if (active_ && !bar_.hasFocus() && QApplication::activePopupWidget() == nullptr)
                    leave();
            });
        }
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The bar's keys come before the window's shortcuts (Esc stops a load there).
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Left || key == Qt::Key_Right) {
            // Accepting the override makes Qt deliver these keys to the bar as a KeyPress, handled
            // below, instead of firing a shortcut.
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Tab:
            step(1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Backtab:
            step(-1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            open_title();
            return true;
        case Qt::Key_Escape:
        case Qt::Key_F10:
            leave();
            return true;
        default:
            break;
    }
    const QString letter = key->text().toUpper();
    // Any other key is swallowed, so nothing else in the bar acts on it during a visit.
    if (letter.size() != 1 || !letter[0].isLetterOrNumber()) return true;
    for (QAction* action : bar_.actions()) {
        // A title with "&File" gives Alt+F as its mnemonic, matched by a typed f upper-cased to F.
        if (shown_title(action) &&
            QKeySequence::mnemonic(action->text()) ==
                QKeySequence(QKeyCombination(Qt::ALT, Qt::Key(letter[0].unicode())))) {
            title_ = action;
            open_title();
            return true;
        }
    }
    // No title has the letter: it picks an item of the marked title's menu.
    open_title();
    if (QMenu* open = title_->menu(); open && open->isVisible()) {
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(open, &again);
    }
    return true;
}

}  // namespace presslane
