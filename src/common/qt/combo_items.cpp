/*
 * Adapts a QComboBox to ItemList; the QPointer turns every call into nothing once the box is
 * destroyed.
 */
#include "common/qt/combo_items.h"

#include <QComboBox>

namespace presslane {

ComboItems::ComboItems(QComboBox* combo) : combo_(combo) {}

void ComboItems::clear() {
    if (combo_) combo_->clear();
}

void ComboItems::add_item(const std::string& text) { add_items({text}); }

void ComboItems::add_items(const std::vector<std::string>& texts) {
    if (!combo_ || texts.empty()) return;
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) entries.append(QString::fromStdString(text));
    // The text and whether nothing was chosen are read before adding, since addItems on an empty
    // non-editable box selects its first entry.
    const QString shown = combo_->currentText();
    const bool none = combo_->currentIndex() < 0;
    combo_->addItems(entries);
    if (combo_->isEditable()) {
        // An editable box gets its typed text back; a non-editable one with no choice gets none
        // again.
        combo_->setEditText(shown);
    } else if (none) {
        combo_->setCurrentIndex(-1);
    }
}

std::vector<std::string> ComboItems::items() const {
    std::vector<std::string> out;
    if (!combo_) return out;
    for (int i = 0; i < combo_->count(); ++i) out.push_back(combo_->itemText(i).toStdString());
    return out;
}

}  // namespace presslane
