#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "common/control.h"

namespace presslane {

// A window that was built without a control its controller uses: a fault of the program, raised
// when the window's controls are gathered (see Controls in common/controls.h).
class MissingControl : public std::logic_error {
public:
    explicit MissingControl(std::string_view name)
        : std::logic_error("the window has no control named " + std::string(name)) {}
};

// The controls of one window as the window built them. The window owns the controls; the set only
// points at them. A control of the window's fixed set is added by its value in the window's enum
// (see common/controls.h) and kept in a table indexed by that value; the controls the catalogue's
// data names ("EconomyLabel", "EconomyMenu") are added by that name. Controllers look nothing up
// here: they take a Controls<Id> or the CatalogueControls, gathered from this set once.
class ControlSet {
public:
    template <typename Id>
    requires std::is_enum_v<Id>
    void add(Id id, Control& control) {
        std::vector<Control*>& table = tables_[std::type_index(typeid(Id))];
        const auto at = static_cast<std::size_t>(id);
        if (table.size() <= at) table.resize(at + 1, nullptr);
        table[at] = &control;
    }
    // The control added by this value; nullptr when the window has none.
    template <typename Id>
    requires std::is_enum_v<Id> Control* find(Id id) const {
        const auto table = tables_.find(std::type_index(typeid(Id)));
        const auto at = static_cast<std::size_t>(id);
        if (table == tables_.end() || at >= table->second.size()) return nullptr;
        return table->second[at];
    }

    void add(std::string name, Control& control);
    // nullptr when the window has no control of that name.
    Control* find(std::string_view name) const;
    // The control of that name; throws MissingControl when the window has none.
    Control& at(std::string_view name) const;

private:
    std::unordered_map<std::type_index, std::vector<Control*>> tables_;
    std::map<std::string, Control*, std::less<>> named_;
};

}  // namespace presslane
