#pragma once

#include <span>
#include <string>

namespace presslane::catalogue {

// The site catalogue: four category bars of labels, each label owning one drop-down menu of site
// logos. Everything is fixed data; nothing is read or downloaded at run time.

struct Colour {
    int r, g, b;
};

// One slot of a menu's column: a site logo, or a sub-heading when `array` is 0.
struct Item {
    int array;            // logo number, 3000..3522: 30 plus its menu's column, then its place
    const char* name;     // the site's name drawn on its logo, or the heading text
    const char* tooltip;  // nullptr: none
    const char* target;   // the address opened; for a translation entry the paper's own address
    const char* prompt = nullptr;  // translation entries: the title of their Yes/No prompt

    bool heading() const { return array == 0; }
};

struct Menu {
    const char* name;     // the category's word ("Economy"), naming its label, menu and logos
    const char* caption;  // the label's text
    const char* bar;      // category bar holding the label ("NewspapersBar")
    int column;           // the label's place in its bar, 0 at the left; the menu drops under
                          // the label of the same column in the first bar
    int row;              // the bar's place, 0 at the top; the member its logos carry
    std::span<const Item> items;
};

struct Bar {
    const char* name;     // the key its menus name it by ("NewspapersBar")
    const char* caption;  // nullptr: the bar has none
    Colour colour;
    // The row's name for a screen reader, said as the focus enters it; not the caption, which
    // the row's first label may repeat. nullptr: the bar has none.
    const char* group = nullptr;
};

// The 22 menus, bar by bar, labels left to right.
std::span<const Menu> menus();
// The four bars, top to bottom.
std::span<const Bar> bars();
const Bar* bar(const std::string& name);

// The menu a category label opens; nullptr for any other name.
const Menu* menu_of_label(const std::string& label);
// The logo numbered `array` in the menu of row `member`; nullptr when that menu has no such logo.
const Item* entry(int array, int member);
const Menu* menu_of_logo(int array, int member);

// A site logo: logo number `array` in the menu of row `member`, the pair its click hands to
// SiteCatalogue::open_logo.
struct LogoId {
    int array;
    int member;

    bool operator==(const LogoId&) const = default;
};

// Control names: "EconomyLabel" for a label, "EconomyMenu" for a menu, "EconomyLogo(0)" for the
// logo numbered 3100 in it (the logo number's last two digits).
std::string label_control(const Menu& menu);
std::string menu_control(const Menu& menu);
std::string logo_control(const Menu& menu, const Item& logo);

// Menus that exist beside the others but hold nothing and are never shown.
constexpr const char* kEmptyMenus[] = {"EmptyMenu(0)", "EmptyMenu(1)"};

}  // namespace presslane::catalogue
