#include "browse/qt/catalogue_view.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "browse/catalogue.h"
#include "browse/main_controls.h"
#include "common/qt/click_label.h"
#include "common/qt/standard_icons.h"

namespace presslane {
namespace {

// The commands of the start pane, left to right.
struct StartCommand {
    MainControl name;
    const char* text;
    const char* tooltip;
    QStyle::StandardPixmap icon;
};
const StartCommand kStartCommands[] = {
    {MainControl::MyStartPagePicture, "My Start Page", "셋팅 된 시작 페이지 사이트를 읽습니다",
     QStyle::SP_DirHomeIcon},
    {MainControl::HomePagePicture, "프레스레인 홈페이지", "프레스레인 홈페이지로 이동합니다",
     QStyle::SP_ComputerIcon},
    {MainControl::YonhapFlashPicture, "연합뉴스 연합속보", "연합뉴스 뉴스속보를 읽습니다",
     QStyle::SP_FileDialogInfoView},
    {MainControl::WebRankingPicture, "전세계 웹 랭킹/한국", "Alexa 제공 전세계 순위를 보여줍니다",
     QStyle::SP_DriveNetIcon},
};

constexpr const char* kFontFamily = "Noto Sans CJK KR";
constexpr int kLabelTop = 165, kLabelWidth = 1395, kLabelHeight = 270, kFirstLabel = 3405,
              kLabelStep = 1440;
constexpr int kLogoWidth = 1140, kLogoHeight = 285, kLogoStep = 360, kHeadingHeight = 195,
              kHeadingStep = 240, kMenuPadding = 120;
// The category row sits this far down the window in the normal view.
constexpr int kRowOffset = 785;

QColor colour_of(const catalogue::Colour& c) { return QColor(c.r, c.g, c.b); }

// Marks a category's menu, a frame that a screen reader hears as a menu.
constexpr char kMenuProperty[] = "presslaneSiteMenu";

QAccessibleInterface* menu_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("QFrame") && object->property(kMenuProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PopupMenu);
    return nullptr;
}

void paint_background(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
}

QFont font_of(int pixels, bool bold = true) {
    QFont f(kFontFamily);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The largest font up to `pixels` in which the text fits the width; long names are narrowed
// before they are made smaller.
QFont fitting_font(const QString& text, int pixels, int width) {
    QFont f = font_of(pixels);
    auto too_wide = [&] { return QFontMetrics(f).horizontalAdvance(text) > width; };
    if (too_wide()) f.setStretch(QFont::SemiCondensed);
    if (too_wide()) f.setStretch(QFont::Condensed);
    while (pixels > 7 && too_wide()) f.setPixelSize(--pixels);
    return f;
}

// A command of the start-page pane: a raised button face with an icon and its text.
QPixmap command_face(const QIcon& icon, const QString& text, int width, int height) {
    QPixmap face(width, height);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(255, 255, 255));
    shade.setColorAt(1, QColor(214, 220, 232));
    p.setBrush(shade);
    p.setPen(QColor(120, 130, 150));
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    const int icon_size = height - 6;
    p.drawPixmap(5, 3, icon.pixmap(icon_size, icon_size));
    p.setPen(QColor(30, 40, 70));
    const QRect text_box(icon_size + 9, 0, width - icon_size - 12, height);
    p.setFont(fitting_font(text, 12, text_box.width()));
    p.drawText(text_box, Qt::AlignVCenter | Qt::AlignLeft, text);
    return face;
}

}  // namespace

QPixmap CatalogueView::logo_tile(const QString& name, const QColor& colour, int width, int height) {
    QPixmap tile(width, height);
    tile.fill(colour.lighter(135));
    QPainter p(&tile);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(colour.lighter(190));
    p.drawRect(0, 0, width - 1, height - 1);
    p.setFont(fitting_font(name, height - 6, width - 4));
    // A dark edge under the white letters keeps light tints readable.
    p.setPen(colour.darker(180));
    p.drawText(QRect(1, 1, width, height), Qt::AlignCenter, name);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, name);
    return tile;
}

CatalogueView::CatalogueView(QWidget* client, WidgetControlSet& controls, Bars bars)
    : controls_(controls) {
    static const bool factory_installed = (QAccessible::installFactory(menu_accessible), true);
    (void)factory_installed;
    build_bars(bars);
    build_start_pane(bars.start_pane);
    build_menus(client);
    for (std::size_t m = 0; m < labels_.size(); ++m) {
        if (labels_[m] == nullptr) continue;
        connect(labels_[m], &ClickLabel::clicked, this, [this, m] { emit labelClicked(m); });
    }
    for (const Logo& logo : logos_) {
        connect(
            logo.label, &ClickLabel::clicked, this,
            [this, array = logo.array, member = logo.member] { emit logoClicked(array, member); });
    }
}

CatalogueView::~CatalogueView() = default;

void CatalogueView::build_bars(const Bars& bars) {
    labels_.resize(catalogue::menus().size());
    const auto all_bars = catalogue::bars();
    for (std::size_t b = 0; b < all_bars.size(); ++b) {
        const catalogue::Bar& bar = all_bars[b];
        QWidget* frame = bars.category_bars.at(b);
        paint_background(frame, colour_of(bar.colour));
        if (bar.group) frame->setAccessibleName(QString::fromUtf8(bar.group));
        int column = 0;
        for (std::size_t m = 0; m < catalogue::menus().size(); ++m) {
            const catalogue::Menu& menu = catalogue::menus()[m];
            if (std::string_view(menu.bar) != bar.name) continue;
            auto* label = controls_.add(catalogue::label_control(menu),
                                        new ClickLabel(QString::fromUtf8(menu.caption), frame));
            labels_[m] = label;
            // The pointer stays an arrow over the labels, as over the bar.
            label->unsetCursor();
            label->setAlignment(Qt::AlignCenter);
            label->setFont(font_of(12));
            paint_background(label, colour_of(bar.colour));
            place(label, kFirstLabel + kLabelStep * column++, kLabelTop, kLabelWidth, kLabelHeight);
            label->setMouseTracking(true);
            // The bar behind closes every menu; a move on the label is the label's alone.
            label->setAttribute(Qt::WA_NoMousePropagation);
            label->installEventFilter(this);
        }
    }
    // The newspaper bar, NewspapersPane, holds the all-newspapers command.
    all_newspapers_ = controls_.add(MainControl::AllNewspapersLabel,
                                    new ClickLabel("신문사 모두보기", bars.category_bars[0]));
    all_newspapers_->setAlignment(Qt::AlignCenter);
    all_newspapers_->setFont(font_of(12));
    all_newspapers_->setToolTip("클릭하시면 대한민국 신문사들을 모두 보실 수 있습니다");
    paint_background(all_newspapers_, QColor(53, 73, 93));
    place(all_newspapers_, 12070, kLabelTop, 1800, kLabelHeight);
    // Moving over it does nothing; the bar behind would close the open menu.
    all_newspapers_->setAttribute(Qt::WA_NoMousePropagation);
}

void CatalogueView::preload_icons() {
    for (const StartCommand& c : kStartCommands) StandardIcons::icon(c.icon);
}

void CatalogueView::build_start_pane(QWidget* frame) {
    int left = kFirstLabel;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const StartCommand& c = kStartCommands[i];
        auto* picture = controls_.add(c.name, new ClickLabel({}, frame));
        commands_[i] = picture;
        place(picture, left, 150, 1920, 315);
        picture->setToolTip(QString::fromUtf8(c.tooltip));
        picture->setAccessibleName(QString::fromUtf8(c.text));
        picture->setPixmap(command_face(StandardIcons::icon(c.icon), QString::fromUtf8(c.text),
                                        picture->width(), picture->height()));
        left += 2040;
    }
}

void CatalogueView::build_menus(QWidget* client) {
    for (std::size_t m = 0; m < catalogue::menus().size(); ++m) {
        const catalogue::Menu& menu = catalogue::menus()[m];
        const catalogue::Bar* bar = catalogue::bar(menu.bar);
        const QColor colour = bar ? colour_of(bar->colour) : QColor(64, 64, 64);
        auto* frame = controls_.add(catalogue::menu_control(menu), new QFrame(client));
        // A screen reader hears the sites as a menu of the label's name and its items.
        frame->setProperty(kMenuProperty, true);
        frame->setAccessibleName(QString::fromUtf8(menu.caption));
        paint_background(frame, colour);
        frame->setFrameShape(QFrame::Box);
        // A menu has no mouse handler: moving over it must not reach the window behind, which
        // would close it.
        frame->setAttribute(Qt::WA_NoMousePropagation);
        const int logo_left = menu.column == 4 ? 135 : 120;
        int y = kMenuPadding;
        for (const catalogue::Item& item : menu.items) {
            const QString name = QString::fromUtf8(item.name);
            if (item.heading()) {
                auto* heading = new QLabel(name, frame);
                heading->setFont(font_of(11));
                heading->setAlignment(Qt::AlignCenter);
                place(heading, 0, y, menu.column == 4 ? 1400 : 1395, kHeadingHeight);
                y += kHeadingStep;
                continue;
            }
            // A logo is reached by its id (its number and row), never by its name: the name is
            // there for tests and the accessibility walk.
            const catalogue::LogoId id{item.array, menu.row};
            auto* logo = new ClickLabel({}, frame);
            logo->setObjectName(QString::fromStdString(catalogue::logo_control(menu, item)));
            place(logo, logo_left, y, kLogoWidth, kLogoHeight);
            if (item.tooltip) logo->setToolTip(QString::fromUtf8(item.tooltip));
            logo->setAccessibleName(name);
            logo->set_acting_role(QAccessible::MenuItem);
            logo->installEventFilter(this);
            logos_.push_back({logo, id.array, id.member, m, frame, name, colour});
            y += kLogoStep;
        }
        place(frame, kFirstLabel + kLabelStep * menu.column, kLabelTop + kLabelHeight + kRowOffset,
              menu.column == 4 ? 1400 : 1395, y - kLogoStep + kLogoHeight + kMenuPadding);
        frame->hide();
        frame->raise();
        frame->installEventFilter(this);
    }
    // The two empty menus exist but are never shown.
    for (const char* name : catalogue::kEmptyMenus) {
        controls_.add(name, new QFrame(client))->hide();
    }
}

void CatalogueView::draw_logos(QObject* menu) {
    for (Logo& logo : logos_) {
        if (logo.menu != menu || logo.drawn) continue;
        logo.label->setPixmap(
            logo_tile(logo.name, logo.colour, logo.label->width(), logo.label->height()));
        logo.drawn = true;
    }
}

void CatalogueView::focus_row() {
    for (std::size_t m = 0; m < labels_.size(); ++m) {
        if (labels_[m] != nullptr && labels_[m]->isVisible()) {
            focus_label(m);
            return;
        }
    }
}

bool CatalogueView::holds(const QWidget* widget) const {
    return std::any_of(logos_.begin(), logos_.end(),
                       [widget](const Logo& logo) { return logo.label == widget; });
}

std::vector<QWidget*> CatalogueView::tab_chain() const {
    std::vector<QWidget*> bars;
    for (ClickLabel* label : labels_) {
        if (label != nullptr &&
            std::find(bars.begin(), bars.end(), label->parentWidget()) == bars.end())
            bars.push_back(label->parentWidget());
    }
    std::vector<QWidget*> chain;
    for (QWidget* bar : bars) {
        const auto first = chain.size();
        for (ClickLabel* label : labels_) {
            if (label != nullptr && label->parentWidget() == bar) chain.push_back(label);
        }
        std::sort(chain.begin() + static_cast<long>(first), chain.end(),
                  [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    }
    chain.push_back(all_newspapers_);
    chain.insert(chain.end(), commands_.begin(), commands_.end());
    return chain;
}

void CatalogueView::focus_label(std::size_t menu) {
    labels_[menu]->setFocus(Qt::ShortcutFocusReason);
}

bool CatalogueView::label_key(std::size_t menu, int key) {
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // The labels of the same bar, in their order on screen.
        std::vector<std::size_t> row;
        for (std::size_t m = 0; m < labels_.size(); ++m) {
            if (labels_[m] != nullptr &&
                labels_[m]->parentWidget() == labels_[menu]->parentWidget())
                row.push_back(m);
        }
        std::sort(row.begin(), row.end(), [this](std::size_t a, std::size_t b) {
            return labels_[a]->x() < labels_[b]->x();
        });
        const auto at = std::find(row.begin(), row.end(), menu) - row.begin();
        const auto next = (at + (key == Qt::Key_Right ? 1 : -1) + static_cast<long>(row.size())) %
                          static_cast<long>(row.size());
        // A menu open from the label left stays with it no longer.
        emit menuClosed(menu);
        focus_label(row[static_cast<std::size_t>(next)]);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down ||
        key == Qt::Key_Space) {
        emit menuOpened(menu);
        for (const Logo& logo : logos_) {
            if (logo.menu_index != menu) continue;
            logo.label->setFocus(Qt::TabFocusReason);
            break;
        }
        // A screen reader does not speak a menu that is a frame: what it is and how many sites it
        // holds is said after its first site.
        const auto sites = std::count_if(logos_.begin(), logos_.end(), [menu](const Logo& logo) {
            return logo.menu_index == menu;
        });
        if (announce && sites > 0)
            announce(QStringLiteral("%1 메뉴, %2개 항목").arg(labels_[menu]->text()).arg(sites));
        return true;
    }
    return false;
}

bool CatalogueView::logo_key(std::size_t index, int key) {
    const std::size_t menu = logos_[index].menu_index;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        std::vector<std::size_t> column;
        for (std::size_t i = 0; i < logos_.size(); ++i) {
            if (logos_[i].menu_index == menu) column.push_back(i);
        }
        const auto at = std::find(column.begin(), column.end(), index) - column.begin();
        const auto size = static_cast<long>(column.size());
        const auto next = (at + (key == Qt::Key_Down ? 1 : -1) + size) % size;
        logos_[column[static_cast<std::size_t>(next)]].label->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // The label first: a menu that hides with the focus in it hands the focus on to the page,
        // which a screen reader would then speak after the label.
        focus_label(menu);
        emit menuClosed(menu);
        return true;
    }
    return false;
}

bool CatalogueView::eventFilter(QObject* watched, QEvent* event) {
    // Esc in a menu closes that menu: the window's Esc (stop loading) must not take it first.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto label = std::find(labels_.begin(), labels_.end(), watched);
        const auto logo = std::find_if(logos_.begin(), logos_.end(),
                                       [watched](const Logo& l) { return l.label == watched; });
        if (event->type() == QEvent::ShortcutOverride) {
            if (key == Qt::Key_Escape && logo != logos_.end()) event->accept();
            return false;
        }
        if (label != labels_.end() &&
            label_key(static_cast<std::size_t>(label - labels_.begin()), key)) {
            return true;
        }
        if (logo != logos_.end() &&
            logo_key(static_cast<std::size_t>(logo - logos_.begin()), key)) {
            return true;
        }
    }
    // A menu is shown before it paints: its logos are drawn in time for its first paint.
    if (event->type() == QEvent::Show) draw_logos(watched);
    if (event->type() == QEvent::MouseMove) {
        const auto label = std::find(labels_.begin(), labels_.end(), watched);
        if (label != labels_.end()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            emit labelMouseMoved(static_cast<std::size_t>(label - labels_.begin()),
                                 WidgetControl::to_twips(at.x()), WidgetControl::to_twips(at.y()));
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace presslane
