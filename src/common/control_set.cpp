/*
 * Keeps and finds the controls a window adds by name, in a map whose transparent comparator lets a
 * string_view search it without building a string; at throws where find returns nullptr.
 */
#include "common/control_set.h"

namespace presslane {

void ControlSet::add(std::string name, Control& control) { named_[std::move(name)] = &control; }

Control* ControlSet::find(std::string_view name) const {
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

Control& ControlSet::at(std::string_view name) const {
    Control* control = find(name);
    if (control == nullptr) throw MissingControl(name);
    return *control;
}

}  // namespace presslane
