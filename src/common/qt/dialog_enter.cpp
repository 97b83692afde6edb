#include "common/qt/dialog_enter.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace presslane {
namespace {

bool is_enter(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
    return others == Qt::NoModifier;
}

// Installed on the dialog: a line edit, a list or a combo box leaves Enter unaccepted once it has
// seen it, and the key then travels up to the dialog, which would press its default button.
// Event filters of the dialog see the key on that way, before the dialog does.
class EnterFilter : public QObject {
public:
    EnterFilter(QDialog* dialog, std::vector<EnterAnswer> answers)
        : QObject(dialog), dialog_(dialog), answers_(std::move(answers)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_ || event->type() != QEvent::KeyPress ||
            !is_enter(static_cast<QKeyEvent*>(event))) {
            return false;
        }
        QWidget* focus = dialog_->focusWidget();
        if (focus == nullptr) return false;
        for (const EnterAnswer& a : answers_) {
            if (a.control != focus && !a.control->isAncestorOf(focus)) continue;
            event->accept();
            if (a.answer) a.answer();
            return true;
        }
        return false;
    }

private:
    QDialog* dialog_;
    std::vector<EnterAnswer> answers_;
};

}  // namespace

void set_default_button(QDialog* dialog, QPushButton* button, std::vector<EnterAnswer> answers) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) b->setAutoDefault(true);
    button->setDefault(true);
    // A screen reader reads a button's description as the button takes the focus; the default
    // state alone it does not say.
    if (button->accessibleDescription().isEmpty()) {
        const QString tip = button->toolTip();
        button->setAccessibleDescription(tip.isEmpty() ? QString("기본 단추")
                                                       : QString("기본 단추, ") + tip);
    }
    if (!answers.empty()) dialog->installEventFilter(new EnterFilter(dialog, std::move(answers)));
}

}  // namespace presslane
