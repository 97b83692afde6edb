#include "browse/qt/page_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace presslane {
namespace {

constexpr int kWidth = 440;
constexpr int kTopMargin = 8;
constexpr char kRule[] = "---------------------------\n";

// A screen reader announces the box as a dialog, not as a frame of the window.
QAccessibleInterface* dialog_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("presslane::PageDialog") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

// Beside the browser, where the window's accessible tree reaches; inside a browser that is a
// window of its own.
QWidget* host_of(QWidget* browser) {
    return browser->isWindow() ? browser : browser->parentWidget();
}

}  // namespace

PageDialog::PageDialog(QWidget* browser, PageDialogs::Kind kind, const QString& title,
                       const QString& message, const QString& default_text, bool offer_stop)
    : QFrame(host_of(browser)), browser_(browser), kind_(kind) {
    static const bool factory_installed = (QAccessible::installFactory(dialog_accessible), true);
    (void)factory_installed;
    setObjectName("PageDialog");
    setAccessibleName(title);
    setAccessibleDescription(message);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(250, 250, 250));
    pal.setColor(QPalette::WindowText, QColor(32, 32, 32));
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);
    title_ = new QLabel(title, this);
    title_->setObjectName("PageDialogTitle");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    column->addWidget(title_);
    message_ = new QLabel(message, this);
    message_->setObjectName("PageDialogMessage");
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message_);
    if (kind == PageDialogs::Kind::Prompt) {
        text_ = new QLineEdit(default_text, this);
        text_->setObjectName("PageDialogText");
        text_->setAccessibleName(message);
        column->addWidget(text_);
    }
    if (offer_stop) {
        stop_ = new QCheckBox(page_dialog_text::kStop, this);
        stop_->setObjectName("PageDialogStop");
        column->addWidget(stop_);
    }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(page_dialog_text::kOk, this);
    ok->setObjectName("PageDialogOk");
    ok->setAutoDefault(true);
    // Marked as the answer Enter gives (keyPressEvent), on screen and on the accessibility bus.
    ok->setDefault(true);
    ok->setAccessibleDescription("기본 단추");
    row->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { answer(true); });
    if (kind != PageDialogs::Kind::Alert) {
        auto* cancel = new QPushButton(page_dialog_text::kCancel, this);
        cancel->setObjectName("PageDialogCancel");
        cancel->setAutoDefault(true);
        row->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, [this] { answer(false); });
    }
    column->addLayout(row);

    // The dialog follows its browser's place and size, and stays over the page the engine may put
    // back and over the browser's siblings; it goes with its browser.
    browser->installEventFilter(this);
    if (parentWidget() != browser) {
        parentWidget()->installEventFilter(this);
        connect(browser, &QObject::destroyed, this, [this] { delete this; });
    }
    place();
    show();
    raise();
    if (text_) {
        text_->setFocus(Qt::OtherFocusReason);
        text_->selectAll();
    } else {
        ok->setFocus(Qt::OtherFocusReason);
    }
}

QString PageDialog::text() const { return text_ ? text_->text() : QString(); }

bool PageDialog::stop_chosen() const { return stop_ && stop_->isChecked(); }

void PageDialog::answer(bool accepted) {
    if (answered_) return;
    answered_ = true;
    // The keyboard goes back to the page that asked.
    if (isAncestorOf(QApplication::focusWidget())) browser_->setFocus(Qt::OtherFocusReason);
    emit answered(accepted);
}

bool PageDialog::focusNextPrevChild(bool next) {
    // Tab goes round the question's own controls until it is answered, as in a message box.
    QList<QWidget*> stops;
    for (QWidget* w : findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) stops << w;
    }
    if (stops.isEmpty()) return false;
    const auto at = stops.indexOf(QApplication::focusWidget());
    const auto count = stops.size();
    const auto to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool PageDialog::event(QEvent* event) {
    // Esc is also the window's key to stop a load: over the dialog it is the dialog's answer.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

bool PageDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_) {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Move:
                place();
                break;
            // Beside its browser, it is not hidden with it by itself.
            case QEvent::Hide:
                if (parentWidget() != browser_) hide();
                break;
            case QEvent::ZOrderChange:
                if (parentWidget() != browser_) raise();
                break;
            default:
                break;
        }
    }
    if (watched == parent() &&
        (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) &&
        static_cast<QChildEvent*>(event)->child() != this)
        raise();
    return QFrame::eventFilter(watched, event);
}

void PageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copied_text());
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            answer(true);
            return;
        case Qt::Key_Escape:
            // An alert has only 확인; Esc closes it all the same.
            answer(kind_ == PageDialogs::Kind::Alert);
            return;
        default:
            QFrame::keyPressEvent(event);
    }
}

void PageDialog::dismiss() { answer(kind_ == PageDialogs::Kind::Leave); }

void PageDialog::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    dismiss();
}

void PageDialog::place() {
    const QRect page = parentWidget() == browser_ ? browser_->rect() : browser_->geometry();
    const int width = qMin(kWidth, page.width());
    const int height = qMin(heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height(),
                            page.height());
    setGeometry(page.x() + (page.width() - width) / 2,
                page.y() + qMin(kTopMargin, page.height() - height), width, height);
}

// The layout a message box copies: title, text, then the buttons, each between rules.
QString PageDialog::copied_text() const {
    QString copied = kRule + title_->text() + "\n" + kRule + message_->text() + "\n" + kRule;
    if (text_) copied += text_->text() + "\n" + kRule;
    if (stop_) copied += (stop_->isChecked() ? "[x] " : "[ ] ") + stop_->text() + "\n" + kRule;
    copied += QString(page_dialog_text::kOk);
    if (kind_ != PageDialogs::Kind::Alert)
        copied += QStringLiteral("   ") + page_dialog_text::kCancel;
    return copied + "\n" + kRule;
}

}  // namespace presslane
