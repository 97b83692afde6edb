/*
 * Looks up the fixed catalogue by scanning bars() and menus() in order, so the first match wins.
 * The control names are built from each menu's name, which keeps the lookups and the control names
 * in step.
 */
#include "browse/catalogue.h"

namespace presslane::catalogue {

const Bar* bar(const std::string& name) {
    for (const Bar& b : bars()) {
        if (name == b.name) return &b;
    }
    return nullptr;
}

const Menu* menu_of_label(const std::string& label) {
    for (const Menu& m : menus()) {
        if (label == label_control(m)) return &m;
    }
    return nullptr;
}

const Menu* menu_of_logo(int array, int member) {
    for (const Menu& m : menus()) {
        // The column comes from the logo number: 3205 / 100 - 30 = 2. The row must equal member
        // because numbering restarts in each bar, so 3000 exists in both General (row 0) and
        // Living (row 1).
        if (m.column != array / 100 - 30 || m.row != member) continue;
        for (const Item& item : m.items) {
            if (item.array == array) return &m;
        }
    }
    return nullptr;
}

const Item* entry(int array, int member) {
    const Menu* m = menu_of_logo(array, member);
    if (m == nullptr) return nullptr;
    for (const Item& item : m->items) {
        if (item.array == array) return &item;
    }
    return nullptr;
}

std::string label_control(const Menu& menu) { return std::string(menu.name) + "Label"; }

std::string menu_control(const Menu& menu) { return std::string(menu.name) + "Menu"; }

std::string logo_control(const Menu& menu, const Item& logo) {
    // Only the last two digits become the index, so 3100 gives "EconomyLogo(0)" and 3522 gives
    // "ComputersLogo(22)".
    return std::string(menu.name) + "Logo(" + std::to_string(logo.array % 100) + ")";
}

}  // namespace presslane::catalogue
