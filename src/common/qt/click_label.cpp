/*
 * Makes a QLabel that acts as a push button for the keyboard and screen readers once its clicked
 * signal has a listener. An accessibility factory, installed when the first label is built, gives
 * each ClickLabel an AccessibleClickLabel that asks the label for its role, spoken name and press
 * action. connectNotify gives the label Tab focus as soon as clicked is connected, and acts()
 * tells whether that has happened. Mouse releases, Space or Enter, and the accessible press all
 * end in the clicked signal.
 */
#include "common/qt/click_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>
#include <QTextDocumentFragment>

namespace presslane {
namespace {

class AccessibleClickLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickLabel(ClickLabel* label)
        : QAccessibleWidget(label, QAccessible::Button) {}

    // The role follows acts(): the acting role while clicked has a listener, otherwise a picture
    // when there is no text, or static text.
    QAccessible::Role role() const override {
        const auto* label = static_cast<const ClickLabel*>(widget());
        if (label->acts()) return label->acting_role();
        return label->text().isEmpty() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const ClickLabel*>(widget());
        if (t == QAccessible::Name) return label->spoken_name();
        if (t == QAccessible::Description) {
            // A smiley drawn with carets ("^L^", "^^") is read out letter by letter: left out.
            static const QRegularExpression smiley(QStringLiteral("\\s*\\^\\S{0,3}?\\^;?"));
            // The description is the tooltip without caret smileys, dropped when it only repeats
            // the name so that it is not read twice.
            const QString tip = QString(label->toolTip()).remove(smiley).trimmed();
            return tip == label->spoken_name() ? QString() : tip;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        if (!static_cast<const ClickLabel*>(widget())->acts())
            return QAccessibleWidget::actionNames();
        // Press is offered ahead of the widget's own actions, and only while the label acts.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && static_cast<ClickLabel*>(widget())->acts()) {
            static_cast<ClickLabel*>(widget())->press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Returns nullptr for every other class, so Qt goes on to its other factories.
QAccessibleInterface* click_label_factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(ClickLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<ClickLabel*>(object)) return new AccessibleClickLabel(label);
    }
    return nullptr;
}

}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // The static is initialised once, so the factory is installed only by the first label built in
    // the process.
    static const bool factory_installed = [] {
        QAccessible::installFactory(click_label_factory);
        return true;
    }();
    (void)factory_installed;
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

bool ClickLabel::acts() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::clicked));
}

void ClickLabel::connectNotify(const QMetaMethod& signal) {
    // Only Tab focus, not click focus, so a mouse click leaves the focus where it was.
    if (signal == QMetaMethod::fromSignal(&ClickLabel::clicked)) setFocusPolicy(Qt::TabFocus);
    QLabel::connectNotify(signal);
}

QString ClickLabel::spoken_name() const {
    if (!accessibleName().isEmpty()) return accessibleName();
    // Rich text is reduced to plain text so that markup is not spoken.
    const QString shown = QTextDocumentFragment::fromHtml(text()).toPlainText().trimmed();
    if (!shown.isEmpty()) return shown;
    return toolTip().trimmed();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only inside the label, so dragging off it before letting go does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is ignored, so holding the key down presses once.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The style's focus frame is drawn one pixel inside the edge, and the dotted line one pixel
    // further in.
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    // The style's mark can be faint on a dark face: a dotted line in the text's colour beside it.
    QPen pen(palette().color(foregroundRole()), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

}  // namespace presslane
