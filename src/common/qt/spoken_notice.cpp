/*
 * Gives SpokenNotice its accessibility. The first notice made installs a factory that hands screen
 * readers an interface with the notification role, named by the notice's current text. announce()
 * stores the text, then hides, renames and reshows the invisible widget so that the reader speaks
 * it.
 */
#include "common/qt/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace presslane {
namespace {

class AccessibleNotice : public QAccessibleWidget {
public:
    explicit AccessibleNotice(SpokenNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        // Only the name comes from the notice's text; every other text query keeps the widget's
        // default answer.
        if (t == QAccessible::Name) return static_cast<const SpokenNotice*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* notice_factory(const QString& class_name, QObject* object) {
    // Only an exact class match gets the interface; for any other object the factory returns
    // nullptr and leaves it to other factories.
    if (class_name == QLatin1String(SpokenNotice::staticMetaObject.className())) {
        if (auto* notice = qobject_cast<SpokenNotice*>(object)) return new AccessibleNotice(notice);
    }
    return nullptr;
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    // The static's initializer runs on the first construction only, so the factory is installed a
    // single time however many notices exist.
    static const bool factory_installed = (QAccessible::installFactory(notice_factory), true);
    (void)factory_installed;
    setObjectName("SpokenNotice");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void SpokenNotice::announce(const QString& text) {
    const QString said = text.trimmed();
    if (said.isEmpty()) return;
    // The same trimmed text within 2000 ms of its last announcement is dropped; a different text,
    // or the same one after two seconds, is spoken again.
    if (said == text_ && since_.isValid() && since_.elapsed() < 2000) return;
    text_ = said;
    since_.start();
    // The notice appears anew for each text: appearing is what a screen reader speaks.
    hide();
    // The name change is sent while the widget is hidden, so the name is already the new text when
    // show() makes it appear.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    show();
}

}  // namespace presslane
