#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QString>

#include "common/qt/widget_control_set.h"

class QWidget;

namespace presslane {

class ClickLabel;

// The catalogue on the main window: the category labels in their bars, the 22 drop-down menus of
// drawn logo tiles and the start-page pane's commands. Widgets are named after their controls and
// registered in the window's control set; the labels' and logos' events, and the keyboard's way
// through the row and its menus, are forwarded as its signals. The start pane's commands are
// click labels of the main window, bound in its command table.
class CatalogueView : public QObject {
    Q_OBJECT
public:
    // The window's panes the catalogue fills.
    struct Bars {
        QWidget* start_pane;  // StartPagePane
        std::array<QWidget*, 4>
            category_bars;  // NewspapersPane .. EntertainmentPane, as catalogue::bars()
    };

    // `client` is the window's client area, which holds the menus.
    CatalogueView(QWidget* client, WidgetControlSet& controls, Bars bars);
    ~CatalogueView() override;

    // Looks up the standard icons the start pane shows, so that building it finds them ready.
    static void preload_icons();

    // A logo: the site's name in white on a tint of the menu's colour, shrunk to fit.
    static QPixmap logo_tile(const QString& name, const QColor& colour, int width, int height);

    // The keyboard's way into the category row: the first label of the bar shown takes the focus.
    // There Left and Right move between labels, Enter or Down opens the label's menu with its
    // first site focused, Up and Down move through the sites, Enter opens one and Esc closes the
    // menu with the focus back on its label.
    void focus_row();
    // The catalogue's controls in the order Tab reaches them: each bar's labels left to right,
    // then the start pane's commands.
    std::vector<QWidget*> tab_chain() const;
    // Whether the widget is a site of one of the menus (reached with the arrow keys of its
    // label, not in the window's Tab order).
    bool holds(const QWidget* widget) const;
    // Has a screen reader speak a text wherever the focus is: a menu opened from the keyboard,
    // with its count of sites. Unset, nothing is said.
    std::function<void(const QString&)> announce;

signals:
    // The label of the menu at that position in catalogue::menus(): a click, and the pointer's
    // position over it in twips relative to the label.
    void labelClicked(std::size_t menu);
    void labelMouseMoved(std::size_t menu, int x, int y);
    // The logo numbered 3000..3522 in the menu of row `member`.
    void logoClicked(int array, int member);
    // The keyboard opens or closes a label's menu.
    void menuOpened(std::size_t menu);
    void menuClosed(std::size_t menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Logo {
        ClickLabel* label;
        int array;
        int member;
        std::size_t menu_index;  // position of its menu in catalogue::menus()
        // Drawn when its menu is first shown: most menus are never opened in a session.
        QWidget* menu;
        QString name;
        QColor colour;
        bool drawn = false;
    };

    void build_bars(const Bars& bars);
    void build_menus(QWidget* client);
    void build_start_pane(QWidget* frame);
    void draw_logos(QObject* menu);
    bool label_key(std::size_t menu, int key);
    bool logo_key(std::size_t logo, int key);
    void focus_label(std::size_t menu);

    WidgetControlSet& controls_;
    // The category labels by the position of their menu in catalogue::menus().
    std::vector<ClickLabel*> labels_;
    std::vector<Logo> logos_;
    ClickLabel* all_newspapers_ = nullptr;  // AllNewspapersLabel
    // MyStartPagePicture, HomePagePicture, YonhapFlashPicture, WebRankingPicture.
    std::array<ClickLabel*, 4> commands_{};
};

}  // namespace presslane
