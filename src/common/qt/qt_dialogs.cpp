/*
 * Shows the program's message and yes/no dialogs as modal Qt message boxes over the given parent,
 * turning the program's own icon choice into Qt's. Each call blocks in exec() until the box is
 * closed.
 */
#include "common/qt/qt_dialogs.h"

#include <QMessageBox>

namespace presslane {
namespace {

// Icon::None, and any value outside the listed cases, leaves the switch and gives a box without an
// icon.
QMessageBox::Icon to_qt(Dialogs::Icon icon) {
    switch (icon) {
        case Dialogs::Icon::Information:
            return QMessageBox::Information;
        case Dialogs::Icon::Question:
            return QMessageBox::Question;
        case Dialogs::Icon::Warning:
            return QMessageBox::Warning;
        case Dialogs::Icon::Critical:
            return QMessageBox::Critical;
        case Dialogs::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {}

void QtDialogs::message(const std::string& text, const std::string& title, Icon icon) {
    QMessageBox box(to_qt(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    box.setObjectName("MessageBox");
    // Texts may hold what a server sent: they are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::ask_yes_no(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setObjectName("MessageBox");
    box.setTextFormat(Qt::PlainText);
    // Yes is the default button, so Enter answers yes. Every other result, however the box was
    // closed, reads as false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace presslane
