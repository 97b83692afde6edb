#pragma once

#include <QAccessible>
#include <QLabel>

namespace presslane {

// A picture or label control that reports clicks and mouse moves, as the window's pictures,
// images and labels do. Once something listens to its clicks it acts as a push button for the
// keyboard and for screen readers: Tab reaches it (a click does not take the focus, so what a
// mouse user sees stays the same), a dotted frame marks the focus, Space and Enter press it, and
// the accessibility bus sees a push button named by its accessible name, its text or, for a
// picture, its tooltip. One that only watches the pointer stays a plain label or picture.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

    // What a screen reader calls it: the accessible name, else the text, else the tooltip.
    QString spoken_name() const;
    // Presses it as a click does.
    void press() { emit clicked(); }
    // Whether a click does anything.
    bool acts() const;
    // What a screen reader calls it when a click does something: a push button unless told
    // otherwise (a site in a menu is a menu item).
    void set_acting_role(QAccessible::Role role) { acting_role_ = role; }
    QAccessible::Role acting_role() const { return acting_role_; }

signals:
    void clicked();
    void mouseMoved();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    QAccessible::Role acting_role_ = QAccessible::Button;
};

}  // namespace presslane
