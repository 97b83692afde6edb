#pragma once

#include <QFrame>
#include <QString>

#include "browse/page_dialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace presslane {

// A page's dialog, laid over the top of the browser it came from. It holds nothing but that
// browser's page: the rest of the window (the address box, the menus, the close box) stays in the
// reader's hands. Enter answers 확인, Esc 취소, Ctrl+C copies what it says as a message box does.
// Hidden with its browser, it is dismissed.
// A browser's accessible tree is its page's alone: the dialog is a sibling laid over the browser
// (a child only of a browser that is a window of its own), so that a screen reader finds it, a
// dialog named by its title and described by its message.
class PageDialog : public QFrame {
    Q_OBJECT

public:
    PageDialog(QWidget* browser, PageDialogs::Kind kind, const QString& title,
               const QString& message, const QString& default_text, bool offer_stop);

    // What the reader typed (prompt only).
    QString text() const;
    bool stop_chosen() const;
    // Answers in the reader's place.
    void answer(bool accepted);
    // Answers as a dialog that was never seen: cancelled, the question before leaving as leave.
    void dismiss();

signals:
    // Sent once; `accepted` is 확인.
    void answered(bool accepted);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent* event) override;

private:
    void place();
    QString copied_text() const;

    QWidget* browser_;
    QLabel* title_;
    QLabel* message_;
    QLineEdit* text_ = nullptr;
    QCheckBox* stop_ = nullptr;
    PageDialogs::Kind kind_;
    bool answered_ = false;
};

}  // namespace presslane
