/*
 * Models a list box and a report list as a vector plus a selected index, where -1 means nothing is
 * selected. No method shown selects anything, so a test sets `sel` itself.
 */
#pragma once

#include <string>
#include <vector>

#include "bookmarks/list_box.h"
#include "scrap/list_view.h"

namespace presslane {

// A list box that is just its items and a selection.
struct FakeListBox : ListBox {
    void clear() override {
        items.clear();
        sel = -1;
    }
    void add_item(const std::string& text) override { items.push_back(text); }
    void add_items(const std::vector<std::string>& texts) override {
        items.insert(items.end(), texts.begin(), texts.end());
        ++batches;
    }
    int count() const override { return static_cast<int>(items.size()); }
    // An index outside 0..count()-1 answers an empty string instead of reading past the vector.
    std::string item(int i) const override { return in(i) ? items[i] : std::string(); }
    int selected() const override { return sel; }
    // Removing any item, not only the selected one, puts the selection back to -1. An index out of
    // range changes nothing.
    void remove_item(int i) override {
        if (!in(i)) return;
        items.erase(items.begin() + i);
        sel = -1;
    }
    bool in(int i) const { return i >= 0 && i < count(); }

    std::vector<std::string> items;
    int sel = -1;
    int batches = 0;  // calls of add_items
};

// A report list that is just its rows and a selection.
struct FakeListView : ListView {
    // Clearing the rows also clears the selection.
    void clear() override {
        rows.clear();
        sel = -1;
    }
    void add_rows(const std::vector<ScrapRow>& more) override {
        rows.insert(rows.end(), more.begin(), more.end());
        ++batches;
    }
    int count() const override { return static_cast<int>(rows.size()); }
    // An index out of range answers a default ScrapRow, just as item answers an empty string.
    ScrapRow row(int i) const override { return in(i) ? rows[i] : ScrapRow{}; }
    int selected() const override { return sel; }
    void remove_row(int i) override {
        if (!in(i)) return;
        rows.erase(rows.begin() + i);
        sel = -1;
    }
    bool in(int i) const { return i >= 0 && i < count(); }

    std::vector<ScrapRow> rows;
    int sel = -1;
    int batches = 0;  // calls of add_rows
};

}  // namespace presslane
