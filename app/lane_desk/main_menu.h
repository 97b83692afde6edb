#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lane_desk/main_commands.h"

namespace presslane {

// The main window's menu bar: menus in order, each with its items. An item gives a command of the
// table; an item without one is a separator.
struct MenuItem {
    std::optional<MainCommand> command;
    std::string caption;
    bool separator() const { return !command; }
};

// A menu of the bar. A menu without items is a command of its own.
struct Menu {
    std::string name;  // the menu's object name: "SettingsMenu"
    std::string caption;
    std::vector<MenuItem> items;
    std::optional<MainCommand> command = {};
};

const std::vector<Menu>& main_menu();

}  // namespace presslane
