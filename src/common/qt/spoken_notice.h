#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

namespace presslane {

// A notice a screen reader speaks without the focus moving: an object of the notification role on
// the accessibility bus, named by the text, that appears as the notice is given. A screen reader
// reads a notification as it appears; a status text that merely changes is not read unless it has
// the focus. It takes no room and nothing of it is seen.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    // Speaks the text (nothing for an empty one, nor the same text again within two seconds).
    void announce(const QString& text);
    const QString& text() const { return text_; }

private:
    QString text_;
    QElapsedTimer since_;
};

}  // namespace presslane
