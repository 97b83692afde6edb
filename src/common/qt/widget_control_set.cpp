/*
 * Adds widgets to the control set by name. Each widget takes that name as its object name and gets
 * a WidgetControl port kept in a deque, whose references stay valid as more ports are appended.
 */
#include "common/qt/widget_control_set.h"

#include <QWidget>

namespace presslane {

Control& WidgetControlSet::port(const QString& name, QWidget* widget) {
    widget->setObjectName(name);
    return ports_.emplace_back(widget);
}

QWidget* WidgetControlSet::add_widget(const std::string& name, QWidget* widget) {
    ControlSet::add(name, port(QString::fromStdString(name), widget));
    return widget;
}

QWidget* WidgetControlSet::add_placed(const std::string& name, QWidget* widget, int left, int top,
                                      int width, int height) {
    place(widget, left, top, width, height);
    return add_widget(name, widget);
}

}  // namespace presslane
