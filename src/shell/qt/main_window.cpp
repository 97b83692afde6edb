#include "shell/qt/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include "browse/qt/catalogue_view.h"
#include "browse/qt/find_bar.h"
#include "browse/qt/web_browser.h"
#include "browse/qt/reading_view.h"
#include "common/qt/click_label.h"
#include "common/qt/menu_entry_accessible.h"
#include "common/qt/spoken_notice.h"
#include "common/qt/standard_icons.h"
#include "media/qt/media_controls_widget.h"
#include "media/qt/media_pane_widget.h"
#include "shell/qt/menu_bar_keys.h"
#include "shell/qt/program_icon.h"
#include "shell/qt/qt_tray_icon.h"

namespace presslane {
namespace {

// The icons of the toolbar's buttons, in their order.
constexpr QStyle::StandardPixmap kToolbarIcons[] = {
    QStyle::SP_DirHomeIcon,        QStyle::SP_FileDialogDetailedView,
    QStyle::SP_FileDialogListView, QStyle::SP_DesktopIcon,
    QStyle::SP_MediaPlay,          QStyle::SP_DialogSaveButton,
    QStyle::SP_MessageBoxWarning};

void paint_background(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

// A partner tile of the toolbar: the site's name on a white card with its vertical tag.
QPixmap partner_tile(int w, int h, const QString& name, const QString& tag, const QColor& ink) {
    QPixmap tile(w, h);
    tile.fill(Qt::white);
    QPainter p(&tile);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(0, 0, 14, h, ink);
    p.setPen(Qt::white);
    QFont small = p.font();
    small.setPixelSize(9);
    p.setFont(small);
    p.save();
    p.translate(11, h - 2);
    p.rotate(-90);
    p.drawText(QRect(0, -11, h - 4, 12), Qt::AlignCenter, tag);
    p.restore();
    QFont bold = p.font();
    bold.setPixelSize(13);
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(ink);
    p.drawText(QRect(16, 0, w - 18, h), Qt::AlignCenter, name);
    p.setPen(QColor(180, 180, 180));
    p.drawRect(0, 0, w - 1, h - 1);
    return tile;
}

// The toolbar's buttons, left to right.
constexpr MainControl kToolbarButtons[] = {
    MainControl::StartPageTool,   MainControl::NewspapersTool,    MainControl::MagazinesTool,
    MainControl::WorkingLifeTool, MainControl::EntertainmentTool, MainControl::ScrapbookTool,
    MainControl::PopupsTool};

}  // namespace

void MainWindow::preload_icons() {
    for (QStyle::StandardPixmap icon : kToolbarIcons) StandardIcons::icon(icon);
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_ArrowBack, QStyle::SP_ArrowForward, QStyle::SP_DriveNetIcon}) {
        StandardIcons::icon(icon);
    }
    CatalogueView::preload_icons();
}

MainWindow::MainWindow(const std::string& domain)
    : QMainWindow(nullptr), client_(new QWidget(this)) {
    setObjectName("MainWindow");
    install_menu_entry_accessibility();
    setWindowTitle(QString::fromStdString("프레스레인 [" + domain + "]"));
    setCentralWidget(client_);
    client_->setObjectName("MainWindowClient");
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
    paint_background(client_, QColor(236, 236, 236));
    // The designed client area; call_width gives the real size before the window is shown.
    resize(px(18810), px(13065));
    frame_hold_.setInterval(50);
    connect(&frame_hold_, &QTimer::timeout, this, &MainWindow::hold_frame_tick);

    controls_.add(MainControl::MainWindow, this);
    // Panes stack in the order they are built, each later one on top. The toolbar lies under all
    // of them: the wide view lays the category row, the address row, the browser and the bottom
    // bar over it. The address row lies over the left end of the category row.
    build_toolbar();
    build_browsers();
    build_category_row();
    build_address_bar();
    build_bottom_bar();
    build_tool_strip();
    build_media_pane();
    media_ = new MediaPaneWidget(media_frame_, controls_, *main_browser_);
    catalogue_ = std::make_unique<CatalogueView>(
        client_, controls_,
        CatalogueView::Bars{panes_[0], {panes_[1], panes_[2], panes_[3], panes_[4]}});
    catalogue_->announce = [this](const QString& text) { announce(text); };
    build_tray();
    typed_.emplace(controls_);
}

std::vector<QWidget*> MainWindow::tab_stops_in(QWidget* region) const {
    std::vector<QWidget*> stops;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        // A popup or a list's drop-down is a window of its own, with a chain of its own.
        if (w->window() != this || !region->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr) stops.push_back(w);
    }
    return stops;
}

void MainWindow::set_tab_order() {
    // As the screen reads: the toolbar left to right, the address row, the category row, the page
    // with whatever lies over it, the bottom bar, the media pane over its left end, then the tool
    // strip. Set once the window is whole, when the program has added its own controls to it.
    std::vector<QWidget*> chain = tab_stops_in(toolbar_);
    std::stable_sort(chain.begin(), chain.end(),
                     [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    auto add = [this, &chain](MainControl id) { chain.push_back(&command_widget(id)); };
    add(MainControl::AddressBox);
    // The feed sign at the end of the address box, a button the program adds to it.
    for (QToolButton* sign : address_box_->lineEdit()->findChildren<QToolButton*>()) {
        if ((sign->focusPolicy() & Qt::TabFocus) && sign->isVisibleTo(address_box_))
            chain.push_back(sign);
    }
    for (MainControl id : {MainControl::BackButton, MainControl::ForwardButton,
                           MainControl::BookmarksButton, MainControl::AddressMenuLabel}) {
        add(id);
    }
    for (QWidget* w : catalogue_->tab_chain()) chain.push_back(w);
    for (QWidget* w : tab_stops_in(panes_[5])) chain.push_back(w);
    // The browser, then the page's own widget it hands its focus to: Tab that meets the browser
    // anywhere goes into the page.
    chain.push_back(main_browser_);
    if (QWidget* page = main_browser_->focusProxy(); page && main_browser_->isAncestorOf(page))
        chain.push_back(page);
    // What lies over the page or takes its place (the scrapbook, the headline board, the find
    // bar), in the order those parts gave their own controls.
    QWidget* placed[] = {toolbar_,      &command_widget(MainControl::AddressPane),
                         panes_[0],     panes_[1],
                         panes_[2],     panes_[3],
                         panes_[4],     panes_[5],
                         main_browser_, &command_widget(MainControl::StatusPane),
                         media_frame_,  &command_widget(MainControl::ToolStripPane)};
    for (QWidget* w : tab_stops_in(client_)) {
        const bool elsewhere =
            std::any_of(std::begin(placed), std::end(placed),
                        [w](QWidget* region) { return region == w || region->isAncestorOf(w); });
        if (!elsewhere && !catalogue_->holds(w)) chain.push_back(w);
    }
    for (MainControl id : {MainControl::MediaChannelButton, MainControl::NewspaperSearchButton,
                           MainControl::PortalSearchButton, MainControl::MailSearchButton,
                           MainControl::MyMediaButton, MainControl::SettingsButton}) {
        add(id);
    }
    for (QWidget* w : tab_stops_in(media_frame_)) chain.push_back(w);
    for (MainControl id : {MainControl::ReadingViewTool, MainControl::WideViewTool,
                           MainControl::SetStartPageTool, MainControl::MenuPositionTool,
                           MainControl::PrintTool, MainControl::ScrapTool, MainControl::MailTool}) {
        add(id);
    }
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!tab_order_set_) {
        tab_order_set_ = true;
        set_tab_order();
        // A browser that starts a new page process gives the page a new widget, which would join
        // the order at its end: the order is set again.
        for (WebBrowser* browser : {main_browser_, scrap_preview_})
            browser->installEventFilter(this);
    }
}

MainWindow::~MainWindow() = default;

QWidget& MainWindow::command_widget(MainControl id) const {
    return *static_cast<WidgetControl&>((*typed_)[id]).widget();
}

ClickLabel& MainWindow::click_label(MainControl id) const {
    auto* label = qobject_cast<ClickLabel*>(static_cast<WidgetControl&>((*typed_)[id]).widget());
    if (label == nullptr) throw MissingControl(MainControls::name(id));
    return *label;
}

ClickLabel* MainWindow::picture(MainControl id, const QString& text, QWidget* parent,
                                const QString& tooltip, int left, int top, int width, int height) {
    auto* label = controls_.add(id, new ClickLabel(text, parent));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(tooltip);
    place(label, left, top, width, height);
    return label;
}

void MainWindow::build_browsers() {
    main_browser_ = new WebBrowser(client_);
    main_browser_->setObjectName("MainBrowser");
    controls_.add(MainControl::MainBrowser, main_browser_->control());
    place(main_browser_, 0, 1300, 18660, 10575);

    scrap_list_ = controls_.add(MainControl::ScrapList, new QTreeWidget(client_));
    // Its columns and the way it selects are set by the scrap pane (ScrapPane), which fills it.
    scrap_list_->setAccessibleName("스크랩 목록");
    scrap_list_->hide();

    // The scrap preview is seen only with the scrapbook pane: its page process waits for that.
    scrap_preview_ = new WebBrowser(client_);
    scrap_preview_->setObjectName("ScrapPreview");
    scrap_preview_->defer_blank_until_shown();
    controls_.add(MainControl::ScrapPreview, scrap_preview_->control());
    scrap_preview_->hide();

    // Never shown: the visit counter and the sink for blocked popups. Muted, so that no sound
    // plays without a page to show where it comes from.
    popup_sink_ = new WebBrowser(client_);
    popup_sink_->setObjectName("PopupSink");
    controls_.add(MainControl::PopupSink, popup_sink_->control());
    popup_sink_->set_audio_muted(true);
    popup_sink_->hide();

    find_bar_ = new FindBar(client_);
    reading_view_ = new ReadingView([this](const std::string& text) { show_status(text); },
                                    [this](const QString& text) { announce(text); }, this);
}

void MainWindow::build_toolbar() {
    auto* bar = controls_.add(MainControl::ToolbarPane, new QFrame(client_));
    toolbar_ = bar;
    place(bar, 0, 0, 18810, 795);
    paint_background(bar, QColor(246, 246, 246));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setMouseTracking(true);
    bar->installEventFilter(this);

    const char* captions[] = {"프레스레인", "종합신문", "생활전문지", "워킹라이프",
                              "엔터테인",   "MY스크랩", "팝업허용"};
    for (int i = 0; i < 7; ++i) {
        auto* button = new QToolButton(bar);
        toolbar_buttons_[i] = button;
        controls_.add(kToolbarButtons[i], button);
        button->setText(captions[i]);
        button->setIcon(StandardIcons::icon(kToolbarIcons[i]));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        // The pointer on a button is on the toolbar: it closes the catalogue menus too.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        place(button, 60 + i * 1140, 30, 1110, 735);
    }

    struct Partner {
        MainControl id;
        const char* site;
        const char* tag;
        int width;
        QColor ink;
        const char* tooltip;
    };
    const Partner partners[] = {{MainControl::YonhapPicture, "연합뉴스", "제휴언론", 1500,
                                 QColor(0, 84, 166), "바른언론 빠른뉴스 인터넷 연합뉴스"},
                                {MainControl::OhmynewsPicture, "오마이뉴스", "참여언론", 1500,
                                 QColor(220, 90, 0), "뉴스게릴라들의 뉴스연대 - 오마이뉴스"},
                                {MainControl::DaejaboPicture, "대자보", "제휴언론", 1500,
                                 QColor(30, 130, 60), "대자보는 프레스레인 협찬 언론사입니다 ^L^"},
                                {MainControl::HomeButton, "프레스레인", "홈", 1200,
                                 QColor(61, 74, 108), "프레스레인 홈페이지로 이동합니다 ^L^"}};
    for (const auto& p : partners) {
        auto* tile = picture(p.id, {}, bar, p.tooltip, 0, 105, p.width, 585);
        tile->setPixmap(partner_tile(tile->width(), tile->height(), p.site, p.tag, p.ink));
        // The home tile is told from the toolbar's own "프레스레인" button by what it opens.
        tile->setAccessibleName(p.id == MainControl::HomeButton
                                    ? QStringLiteral("프레스레인 홈페이지")
                                    : QString::fromUtf8(p.site));
    }
}

void MainWindow::build_category_row() {
    const QColor colours[] = {QColor(61, 74, 108), QColor(40, 70, 140), QColor(30, 110, 90),
                              QColor(120, 80, 30), QColor(130, 40, 90), QColor(90, 90, 90)};
    for (int i = 0; i < 6; ++i) {
        auto* frame = controls_.add(kPanes[i], new QFrame(client_));
        panes_[i] = frame;
        place(frame, 0, 780, i == 1 ? 15135 : 13335, 520);
        paint_background(frame, colours[i]);
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        frame->setVisible(i == 1);
    }
    // The clock lives in the newspaper bar.
    auto* clock = controls_.add(MainControl::ClockLabel, new QLabel(panes_[1]));
    clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = clock->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    clock->setPalette(pal);
    place(clock, 14040, 165, 1095, 240);
    // The clock is rewritten every second. Filled with the bar's colour it is opaque, so a tick
    // repaints the label alone and not the bar beneath it; at a fixed size a new text never asks
    // the bar to lay itself out again.
    clock->setAutoFillBackground(true);
    clock->setFixedSize(clock->size());
}

void MainWindow::build_address_bar() {
    auto* bar = controls_.add(MainControl::AddressPane, new QFrame(client_));
    place(bar, 0, 900, 3375, 370);
    paint_background(bar, QColor(246, 246, 246));

    address_box_ = controls_.add(MainControl::AddressBox, new QComboBox(bar));
    address_box_->setEditable(true);
    address_box_->setInsertPolicy(QComboBox::NoInsert);
    address_box_->setToolTip(
        "사이트 주소를 입력하고 엔터를 눌러주세요 - 한글도메인, 영문도메인 모두 가능합니다!");
    place(address_box_, 15, 15, 1830, 340);
    address_box_->setAccessibleName("사이트 주소");
    address_box_->lineEdit()->setAccessibleName("사이트 주소");
    // A screen reader on Linux names an editable box by its label (the box's own name is its
    // text): this label is there for it alone and is never shown.
    auto* address_label = new QLabel("사이트 주소", bar);
    address_label->setBuddy(address_box_);
    address_label->hide();
    // Enter navigates exactly what was typed: no inline completion may turn the start of a
    // bookmark title into the whole title. Only a pick from the list is a bookmark pick.
    address_box_->setCompleter(nullptr);
    // A key press reaches the combo box first, which hands it to its line edit directly (past any
    // filter there): Enter is taken here, before the box would match the text against its list.
    address_box_->installEventFilter(this);

    auto* back = picture(MainControl::BackButton, {}, bar, " 뒤로가기 ", 1860, 15, 330, 340);
    back->setPixmap(StandardIcons::icon(QStyle::SP_ArrowBack).pixmap(18, 18));
    auto* forward =
        picture(MainControl::ForwardButton, {}, bar, " 앞으로 가기 ", 2190, 15, 330, 340);
    forward->setPixmap(StandardIcons::icon(QStyle::SP_ArrowForward).pixmap(18, 18));
    picture(MainControl::BookmarksButton, "북마크", bar, " 자주 가는 사이트를 즐겨찾기 하세요 ",
            2520, 15, 630, 340);
    picture(MainControl::AddressMenuLabel, "#", bar, {}, 3165, 15, 195, 340)
        ->setAccessibleName("주소 표시줄 메뉴");
    // The notice over the start of the address row hides for good once the mouse touches it.
    auto* notice = picture(MainControl::AddressNoticePicture, "http://", bar, {}, 15, 15, 600, 340);
    notice->setPixmap(StandardIcons::icon(QStyle::SP_DriveNetIcon).pixmap(16, 16));
    notice->setAccessibleName("http://");
    paint_background(notice, Qt::white);
}

void MainWindow::build_bottom_bar() {
    auto* bar = controls_.add(MainControl::StatusPane, new QFrame(client_));
    place(bar, 0, 11875, 18660, 390);
    paint_background(bar, QColor(226, 230, 238));
    bar->setMouseTracking(true);
    bar->installEventFilter(this);

    auto* media = picture(MainControl::MediaChannelButton, "▶ 프레스레인 미디어채널 ON", bar,
                          "클릭 - 도움말 보기", 45, 15, 2400, 360);
    paint_background(media, QColor(61, 74, 108));
    QPalette pal = media->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    media->setPalette(pal);

    ClickLabel* searches[] = {picture(MainControl::NewspaperSearchButton, "신문검색", bar,
                                      "모든 신문기사를 검색합니다", 2520, 15, 900, 360),
                              picture(MainControl::PortalSearchButton, "포털검색", bar,
                                      "모든 포털을 검색합니다", 3450, 15, 900, 360),
                              picture(MainControl::MailSearchButton, "메일검색", bar,
                                      "모든 메일을 검색합니다", 4380, 15, 900, 360)};
    // Moving over the searches does nothing: the bar behind them, which closes the catalogue
    // menus, never hears of it.
    for (ClickLabel* search : searches) search->setAttribute(Qt::WA_NoMousePropagation);

    progress_ = controls_.add(MainControl::PageLoadBar, new QProgressBar(bar));
    progress_->setTextVisible(false);
    progress_->setAccessibleName("페이지 읽기");
    place(progress_, 5370, 90, 2400, 210);
    progress_port_ = std::make_unique<ProgressBarControl>(progress_);
    auto* status = controls_.add(MainControl::StatusLabel, new QLabel("Media OFF", bar));
    place(status, 7860, 45, 2700, 300);
    notice_ = new SpokenNotice(bar);
    picture(MainControl::MyMediaButton, "나만의 미디어", bar, "나만의 미디어 설정", 10620, 15, 1050,
            360);
    picture(MainControl::SettingsButton, "환경설정", bar, "환경/미디어 설정", 11700, 15, 900, 360);
}

void MainWindow::build_tool_strip() {
    auto* strip = controls_.add(MainControl::ToolStripPane, new QFrame(client_));
    place(strip, 10950, 11880, 7710, 380);
    paint_background(strip, QColor(226, 230, 238));
    strip->setMouseTracking(true);
    strip->installEventFilter(this);

    struct Tool {
        MainControl id;
        const char* label;
        const char* tooltip;
        QStyle::StandardPixmap icon;
    };
    // The reading view comes first, so that the other tools keep their places from the right.
    const Tool tools[] = {
        {MainControl::ReadingViewTool, "읽기 보기",
         "기사만 크게 읽습니다 (F9, 다시 누르면 원래 페이지)", QStyle::SP_FileDialogDetailedView},
        {MainControl::WideViewTool, "넓게보기", "화면의 크기를 변경합니다",
         QStyle::SP_TitleBarMaxButton},
        {MainControl::SetStartPageTool, "시작페이지", "현재 페이지를 시작페이지로 설정합니다",
         QStyle::SP_DirHomeIcon},
        {MainControl::MenuPositionTool, "메뉴이동", "하단으로 메뉴 내리기", QStyle::SP_ArrowUp},
        // Each tool's tip says what it does (the print and mail tips stood the wrong way round).
        {MainControl::PrintTool, "기사 프린트", "현재 기사를 프린터로 인쇄합니다",
         QStyle::SP_FileIcon},
        {MainControl::ScrapTool, "기사 스크랩", "현재 기사를 스크랩북에 저장합니다",
         QStyle::SP_DialogSaveButton},
        {MainControl::MailTool, "메일 보내기", "현재 기사를 메일로 발송합니다",
         QStyle::SP_FileLinkIcon}};
    for (int i = 0; i < 7; ++i) {
        auto* tool = picture(tools[i].id, tools[i].label, strip, tools[i].tooltip, 15 + i * 1095,
                             15, 1080, 350);
        tool->setFrameShape(QFrame::StyledPanel);
    }
}

void MainWindow::build_media_pane() {
    media_frame_ = controls_.add(MainControl::MediaPane, new QFrame(client_));
    place(media_frame_, 45, 11875, 2535, 3000);
    paint_background(media_frame_, QColor(20, 20, 20));
    media_frame_->setFrameShape(QFrame::Box);
    media_frame_->hide();
}

void MainWindow::build_tray() {
    // The picture the tray notifications are addressed to; never shown.
    auto* hook = controls_.add(MainControl::TrayHookPicture, new QLabel(client_));
    hook->setToolTip("트레이에 쓰임");
    hook->hide();
    tray_icon_ = new QtTrayIcon(program_icon(), this);
    // The tray icon's menu, which the assembly fills with its commands.
    tray_menu_ = new QMenu(this);
    tray_menu_->setObjectName("TrayMenu");
    tray_icon_->set_menu(tray_menu_);
}

void MainWindow::show_status(const std::string& text) {
    (*typed_)[MainControl::StatusLabel].set_caption(text);
    notice_->announce(QString::fromStdString(text));
}

void MainWindow::announce(const QString& text) { notice_->announce(text); }

void MainWindow::show_page_address(const QString& address) {
    // The box keeps what the reader typed or picked; the page's address is what a screen reader
    // says of it besides.
    address_box_->setAccessibleDescription(
        address.isEmpty() ? QString() : QStringLiteral("현재 페이지 ") + address);
}

void MainWindow::focus_address() {
    address_box_->setFocus(Qt::ShortcutFocusReason);
    address_box_->lineEdit()->selectAll();
}

void MainWindow::focus_catalogue() { catalogue_->focus_row(); }

void MainWindow::focus_menu_bar() {
    // The assembly fills the menu bar once the window is built.
    if (menu_keys_ == nullptr) menu_keys_ = new MenuBarKeys(*menuBar());
    menu_keys_->enter();
}

bool MainWindow::find_shown() const { return find_bar_->isVisible(); }

void MainWindow::show_find(Browser& browser) {
    find_bar_->show_over(&browser == scrap_preview_ ? scrap_preview_ : main_browser_);
}

void MainWindow::hide_find() { find_bar_->close_bar(); }

void MainWindow::toggle_reading_view(Browser& browser) {
    reading_view_->toggle(&browser == scrap_preview_ ? *scrap_preview_ : *main_browser_);
}

void MainWindow::toggle_headlines() {
    if (on_headlines) on_headlines();
}

void MainWindow::search_headlines() {
    if (on_search_headlines) on_search_headlines();
}

void MainWindow::close_window() { close(); }

void MainWindow::maximise_window() { showMaximized(); }

void MainWindow::show_window() {
    const Control& frame = (*typed_)[MainControl::MainWindow];
    const Rect asked{frame.left(), frame.top(), frame.width(), frame.height()};
    show();
    raise();
    activateWindow();
    // Bounded: without a window manager the frame never appears and the size is already right.
    for (int i = 0; i < 50 && frameGeometry().size() == size(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    held_frame_ = asked;
    apply_held_frame();
    // A window manager may still change its borders once the window has its size (a window as
    // large as the work area can first come without them); for a short while, whenever the
    // borders change, the frame is given the asked geometry again. A window the reader moves
    // keeps its borders, so it is left where it was put.
    frame_hold_ticks_ = 0;
    frame_hold_.start();
}

void MainWindow::apply_held_frame() {
    Control& frame = (*typed_)[MainControl::MainWindow];
    // The size first: a window manager keeps a frame that is too tall for the screen where it is,
    // so a place given while the window is still too large would not be taken.
    frame.set_width(held_frame_.width);
    frame.set_height(held_frame_.height);
    frame.set_left(held_frame_.left);
    frame.set_top(held_frame_.top);
    held_borders_ = frameGeometry().size() - size();
}

void MainWindow::hold_frame_tick() {
    // A maximised or minimised window has the borders its state gives it.
    if (++frame_hold_ticks_ >= kFrameHoldTicks || windowState() != Qt::WindowNoState) {
        frame_hold_.stop();
        return;
    }
    if (frameGeometry().size() - size() != held_borders_) apply_held_frame();
}

void MainWindow::close_program_windows() {
    int closed = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (closed == 11) break;
        if (w == this || !w->isVisible()) continue;
        w->close();
        ++closed;
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The toolbar is aligned to the top edge: it always spans the window, whatever the layout
    // pass does with the panes below it.
    if (toolbar_) toolbar_->resize(client_->width(), toolbar_->height());
    emit resized();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit activated();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closeRequested();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded &&
        (watched == main_browser_ || watched == scrap_preview_) && !tab_order_pending_) {
        tab_order_pending_ = true;
        QTimer::singleShot(0, this, [this] {
            tab_order_pending_ = false;
            set_tab_order();
        });
    }
    if (event->type() == QEvent::KeyPress && watched == address_box_) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit addressEntered(address_box_->currentText());
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove && watched != address_box_) emit pointerMoved();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace presslane
