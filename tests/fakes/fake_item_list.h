/*
 * Keeps a list control's entries and a check box's state in plain public fields that a test reads
 * and sets directly.
 */
#pragma once

#include <string>
#include <vector>

#include "common/check_box.h"
#include "common/item_list.h"

namespace presslane {

// The entries of a combo box, as a plain vector.
struct FakeItemList : ItemList {
    void clear() override { entries.clear(); }
    void add_item(const std::string& text) override { entries.push_back(text); }
    void add_items(const std::vector<std::string>& texts) override {
        entries.insert(entries.end(), texts.begin(), texts.end());
    }
    // Returns a copy, so changing the result leaves `entries` as it was.
    std::vector<std::string> items() const override { return entries; }
    std::vector<std::string> entries;
};

struct FakeCheckBox : CheckBox {
    bool checked() const override { return value; }
    void set_checked(bool c) override { value = c; }
    bool value = false;
};

}  // namespace presslane
