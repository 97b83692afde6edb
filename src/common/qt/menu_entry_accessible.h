#pragma once

#include <QString>

namespace presslane {

// Menu titles and menu items on the accessibility bus with their access letters marked as
// mnemonics, not spelled: "기사편집(&A)" is named "기사편집" and gives Alt+A as its keyboard
// shortcut (an item's own shortcut, F9, when it has one), where the toolkit would name it
// "기사편집(A)" and a screen reader would read the letter out. Everything else is as the toolkit
// tells it: role, place, state, the focus of the item the keyboard marks, and the press.
void install_menu_entry_accessibility();

// The caption without its access letter: "설정 (&S)" and "설정(&S)" give "설정", "&Exit" gives
// "Exit", "A && B" gives "A & B".
QString without_access_letter(const QString& caption);

}  // namespace presslane
