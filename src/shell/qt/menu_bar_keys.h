#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace presslane {

// The menu bar from the keyboard: F10 puts the focus on the first menu's title with no menu open,
// Left and Right go from title to title, Down, Up, Enter or Space open the title's menu, a letter
// opens the title it marks or, failing that, picks the item it marks in the menu of the title, Esc
// in an open menu closes it back to its title, and Esc on a title gives the focus back where it
// was before F10. Each title is told to a screen reader as it takes the focus, and the focus stays
// in the menu bar meanwhile (the bar's own keyboard mode depends on the style and would let the
// window's focus speak instead).
class MenuBarKeys : public QObject {
public:
    explicit MenuBarKeys(QMenuBar& bar);

    // F10: the focus on the first title.
    void enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_title(QAction* title);
    void step(int by);
    void open_title();
    void leave();
    // After a menu of the bar closed: back to its title after Esc; out of the bar otherwise,
    // unless another menu of the bar opened in its place.
    void menu_closed(QAction* title);

    QMenuBar& bar_;
    QPointer<QWidget> return_to_;
    QAction* title_ = nullptr;
    bool active_ = false;
    bool escaped_ = false;
};

}  // namespace presslane
