/*
 * Adapts a QTreeWidget to the ListView port, one top-level item per row. The tree is held by a
 * QPointer, so once the widget is destroyed every method finds it null. Writes then do nothing,
 * count gives 0, row gives an empty row and selected gives -1.
 */
#include "scrap/qt/tree_list_view.h"

namespace presslane {

TreeListView::TreeListView(QTreeWidget* tree) : tree_(tree) {}

void TreeListView::clear() {
    if (tree_) tree_->clear();
}

void TreeListView::add_rows(const std::vector<ScrapRow>& rows) {
    // An empty batch returns before touching the tree, so it causes no repaint.
    if (!tree_ || rows.empty()) return;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const ScrapRow& row : rows) {
        items.append(new QTreeWidgetItem(QStringList{QString::fromStdString(row.date),
                                                     QString::fromStdString(row.title),
                                                     QString::fromStdString(row.address)}));
    }
    // One insertion and one repaint for the batch.
    tree_->setUpdatesEnabled(false);
    tree_->addTopLevelItems(items);
    tree_->setUpdatesEnabled(true);
}

int TreeListView::count() const { return tree_ ? tree_->topLevelItemCount() : 0; }

ScrapRow TreeListView::row(int index) const {
    // topLevelItem gives null for an index outside the list, which turns into the empty row.
    const QTreeWidgetItem* item = tree_ ? tree_->topLevelItem(index) : nullptr;
    if (!item) return {};
    return {item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()};
}

int TreeListView::selected() const {
    if (!tree_) return -1;
    const QList<QTreeWidgetItem*> chosen = tree_->selectedItems();
    // Only the first selected item counts; the pane allows a single selection.
    return chosen.isEmpty() ? -1 : tree_->indexOfTopLevelItem(chosen.front());
}

void TreeListView::remove_row(int index) {
    // takeTopLevelItem gives null for an index outside the list, and deleting null does nothing.
    if (tree_) delete tree_->takeTopLevelItem(index);
}

}  // namespace presslane
