/*
 * Fills the label and menu lists in menus() order, so index i of each list belongs to the i-th
 * menu.
 */
#include "browse/catalogue_controls.h"

#include "browse/catalogue.h"

namespace presslane {
CatalogueControls::CatalogueControls(const ControlSet& from) {
    for (const catalogue::Menu& menu : catalogue::menus()) {
        labels_.push_back(&from.at(catalogue::label_control(menu)));
        menus_.push_back(&from.at(catalogue::menu_control(menu)));
    }
}

}  // namespace presslane
