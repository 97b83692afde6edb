#pragma once

#include <QIcon>
#include <QPixmap>

namespace presslane {

// The program's icon, drawn by the program: a folded newspaper page with the first letter of its
// name, in the colours of the main window's bars. Every window and the tray icon use it.
QIcon program_icon();
// The same drawing at one size in pixels, for the icon theme's files.
QPixmap program_icon_pixmap(int size);

}  // namespace presslane
