/*
 * Gives each QAction shown in a menu or menu bar an accessibility interface of its own: a menu
 * item whose name, description, shortcut, state and actions are read live from the action. The
 * factory makes one only for actions that owner_of places in a menu or bar, and every query asks
 * owner_of again, so the entry follows whichever menu shows it now. A QPointer holds the action,
 * so each method returns empty or invalid once the action is gone. without_access_letter strips
 * mnemonic marks from captions for the spoken name.
 */
#include "common/qt/menu_entry_accessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace presslane {
namespace {

// The menu or menu bar that shows the action: a title's bar, else the menu open now, else the
// first menu that holds it.
QWidget* owner_of(const QAction* action) {
    // In one pass, the first bar met (only for an action with a submenu) or the first visible menu
    // is returned; otherwise the first hidden menu is remembered.
    QWidget* first = nullptr;
    for (QObject* object : action->associatedObjects()) {
        if (action->menu() != nullptr) {
            if (auto* bar = qobject_cast<QMenuBar*>(object)) return bar;
        }
        auto* menu = qobject_cast<QMenu*>(object);
        if (menu == nullptr) continue;
        if (menu->isVisible()) return menu;
        if (first == nullptr) first = menu;
    }
    // With no menu at all, any bar holding the action is its owner, submenu or not.
    if (first == nullptr) {
        for (QObject* object : action->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(object)) return bar;
        }
    }
    return first;
}

QAction* active_action(QWidget* owner) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->activeAction();
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->activeAction();
    return nullptr;
}

QRect action_rect(QWidget* owner, QAction* action) {
    QRect local;
    if (auto* menu = qobject_cast<QMenu*>(owner)) local = menu->actionGeometry(action);
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) local = bar->actionGeometry(action);
    // actionGeometry is in the owner's coordinates; mapToGlobal turns it into the screen
    // coordinates an accessible rect is given in.
    return QRect(owner->mapToGlobal(local.topLeft()), local.size());
}

class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuEntryAccessible(QAction* action) : action_(action) {}

    // Invalid once the action is destroyed or no menu or bar shows it.
    bool isValid() const override { return action_ && owner() != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QWidget* own = owner();
        return own ? own->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        QWidget* own = owner();
        return own ? QAccessible::queryAccessibleInterface(own) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        // The only child is the submenu, at index 0.
        if (index != 0 || !action_ || action_->menu() == nullptr) return nullptr;
        return QAccessible::queryAccessibleInterface(action_->menu());
    }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action_ && child->object() == action_->menu() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override {
        if (!action_) return {};
        switch (t) {
            case QAccessible::Name:
                return without_access_letter(action_->text());
            case QAccessible::Description:
                // A tooltip equal to the icon text adds nothing to hear, so it is left empty.
                return action_->toolTip() != action_->iconText() ? action_->toolTip() : QString();
            case QAccessible::Accelerator: {
                if (!action_->shortcut().isEmpty())
                    return action_->shortcut().toString(QKeySequence::NativeText);
                // Without a shortcut, the mnemonic from the caption's & is offered, e.g. "&File"
                // gives Alt+F.
                return QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText);
            }
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QWidget* own = owner();
        return own && action_ ? action_rect(own, action_) : QRect();
    }
    QAccessible::Role role() const override {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        QWidget* own = owner();
        if (!action_ || !own) return s;
        if (!own->isVisible() || !action_->isVisible()) s.invisible = true;
        // Separators always count as disabled; enabled entries are focusable.
        if (action_->isSeparator() || !action_->isEnabled()) {
            s.disabled = true;
        } else {
            s.focusable = true;
        }
        // Focused marks the entry the menu or bar highlights now.
        if (active_action(own) == action_) s.focused = true;
        if (action_->isCheckable()) s.checkable = true;
        if (action_->isChecked()) s.checked = true;
        if (action_->menu()) s.hasPopup = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (!action_ || action_->isSeparator() || !action_->isEnabled()) return {};
        // A submenu title offers showMenu, any other entry press.
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!action_ || !action_->isEnabled()) return;
        if (name == showMenuAction() && action_->menu()) {
            // Only a bar's title is opened; in a menu, showMenu does nothing.
            if (auto* bar = qobject_cast<QMenuBar*>(owner())) bar->setActiveAction(action_);
        } else if (name == pressAction()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override {
        // Key bindings reuse the accelerator text: the shortcut, or else the mnemonic.
        const QString keys = text(QAccessible::Accelerator);
        return keys.isEmpty() ? QStringList() : QStringList{keys};
    }

private:
    QWidget* owner() const { return action_ ? owner_of(action_) : nullptr; }

    QPointer<QAction> action_;
};

QAccessibleInterface* menu_entry_factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QAction")) return nullptr;
    auto* action = qobject_cast<QAction*>(object);
    // Actions that no menu or bar shows get nullptr here, leaving them to other factories.
    if (action == nullptr || owner_of(action) == nullptr) return nullptr;
    return new MenuEntryAccessible(action);
}

}  // namespace

QString without_access_letter(const QString& caption) {
    // First removes a "(&F)" suffix with its leading blanks, e.g. "열기(&O)" gives "열기"; then each
    // single & is dropped and "&&" becomes one &, so "Save && Quit" gives "Save & Quit".
    static const QRegularExpression marked(QStringLiteral(R"(\s*\(&[^&)]\))"));
    QString text = caption;
    text.remove(marked);
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // A lone & at the very end is dropped as well.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

void install_menu_entry_accessibility() {
    // The comma operator installs the factory during the static's one-time initialisation, so
    // repeated calls install nothing more.
    static const bool installed = (QAccessible::installFactory(menu_entry_factory), true);
    (void)installed;
}

}  // namespace presslane
