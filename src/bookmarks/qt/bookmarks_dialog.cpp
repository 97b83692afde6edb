/*
 * Builds the bookmarks window's widgets, registers each under its BookmarksControl id, and wires
 * their signals to the BookmarksController. The list widget reaches the controller through a
 * WidgetListBox. The bookmarks are read on the first show through the controller's activate().
 * Every close passes through done(), which runs unload() before Qt closes the window. open()
 * builds the dialog on the stack, runs it modally, and destroys it, controller included, when
 * exec() returns.
 */
#include "bookmarks/qt/bookmarks_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/qt/click_label.h"
#include "common/qt/dialog_enter.h"

namespace presslane {

BookmarksDialog::BookmarksDialog(Browser& main, Dialogs& dialogs, EventPump& pump,
                                 const std::filesystem::path& app_folder, Hooks hooks,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName("BookmarksDialog");
    setWindowTitle("프레스레인 북마크");
    setModal(true);

    // The controller reaches the name box, address box, count label and picture by the ids given
    // here.
    auto* entry = controls_.add(BookmarksControl::EntryPane,
                                new QGroupBox(" 자주가는 사이트를 북마크 합니다 "));
    auto* name_label = controls_.add(BookmarksControl::NameLabel, new QLabel("사이트명"));
    auto* name = controls_.add(BookmarksControl::NameBox, new QLineEdit);
    auto* address_label = controls_.add(BookmarksControl::AddressLabel, new QLabel("주소"));
    auto* address = controls_.add(BookmarksControl::AddressBox, new QLineEdit);
    name->setAccessibleName("사이트명");
    address->setAccessibleName("주소");
    address->setToolTip("열어보고 싶은 사이트 주소를 입력해 주세요");
    auto* add_button = controls_.add(BookmarksControl::AddButton, new QPushButton("북마크하기"));
    auto* cancel = controls_.add(BookmarksControl::CancelButton, new QPushButton("취소"));
    auto* search = controls_.add(BookmarksControl::OpenAddressButton, new QPushButton("URL검색"));
    search->setToolTip("URL을 적어주시고 검색버튼을 클릭하시면 해당 사이트로 이동합니다");
    auto* picture = controls_.add(BookmarksControl::HidingPicture, new ClickLabel);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(32, 32));
    picture->setFixedSize(40, 40);

    auto* entry_grid = new QGridLayout(entry);
    // The picture spans both rows of the first column, and the buttons take the whole third row.
    entry_grid->addWidget(picture, 0, 0, 2, 1);
    entry_grid->addWidget(name_label, 0, 1);
    entry_grid->addWidget(name, 0, 2);
    entry_grid->addWidget(address_label, 1, 1);
    entry_grid->addWidget(address, 1, 2);
    auto* entry_buttons = new QHBoxLayout;
    entry_buttons->addStretch();
    entry_buttons->addWidget(add_button);
    entry_buttons->addWidget(cancel);
    entry_buttons->addWidget(search);
    entry_grid->addLayout(entry_buttons, 2, 0, 1, 3);

    auto* manage = controls_.add(BookmarksControl::ManagePane, new QGroupBox(" 북마크 관리 "));
    auto* heading = controls_.add(BookmarksControl::HeadingLabel, new QLabel("저장된 북마크"));
    auto* list = controls_.add(BookmarksControl::BookmarkList, new QListWidget);
    list->setMinimumHeight(220);
    list->setAccessibleName("저장된 북마크");
    // Every row is one line of text: the view then lays out thousands of bookmarks without
    // measuring each one.
    list->setUniformItemSizes(true);
    // Shows zero until activate() sets the count as bookmarks arrive.
    auto* count = controls_.add(BookmarksControl::CountLabel, new QLabel("0 개"));
    auto* remove_one =
        controls_.add(BookmarksControl::DeleteButton, new QPushButton("선택한 북마크 삭제"));
    remove_one->setToolTip("선택한 북마크를 삭제합니다");
    auto* remove_all =
        controls_.add(BookmarksControl::DeleteAllButton, new QPushButton("전체 북마크 삭제"));
    remove_all->setToolTip("전체 북마크를 삭제합니다");
    auto* manage_layout = new QVBoxLayout(manage);
    auto* manage_top = new QHBoxLayout;
    manage_top->addWidget(heading);
    manage_top->addStretch();
    manage_top->addWidget(count);
    manage_layout->addLayout(manage_top);
    manage_layout->addWidget(list);
    auto* manage_buttons = new QHBoxLayout;
    manage_buttons->addStretch();
    manage_buttons->addWidget(remove_one);
    manage_buttons->addWidget(remove_all);
    manage_layout->addLayout(manage_buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entry);
    layout->addWidget(manage);
    // The width is fixed at 560, and the height is what the laid-out contents ask for.
    resize(560, sizeHint().height());

    // Made before the controller, which keeps a reference to it; because it is declared before
    // controller_, it is also destroyed after it.
    list_ = std::make_unique<WidgetListBox>(list);
    // The close hook asks the window to close, which ends in done() and so in unload(); the two
    // browser hooks are moved through from the caller.
    controller_ = std::make_unique<BookmarksController>(
        Controls<BookmarksControl>(controls_), *list_, main, dialogs, pump, app_folder,
        BookmarksController::Hooks{[address] { address->setFocus(); },
                                   std::move(hooks.show_browsing_view),
                                   std::move(hooks.load_bookmark_titles), [this] { close(); }});
    // With this as the context, each connection ends when the dialog is destroyed.
    connect(add_button, &QPushButton::clicked, this, [this] { controller_->add(); });
    connect(cancel, &QPushButton::clicked, this, [this] { controller_->cancel(); });
    connect(search, &QPushButton::clicked, this, [this] { controller_->open_address(); });
    connect(remove_one, &QPushButton::clicked, this, [this] { controller_->delete_selected(); });
    connect(remove_all, &QPushButton::clicked, this, [this] { controller_->delete_all(); });
    // One click opens the bookmark; open_selected() reads the selection that the click has set.
    connect(list, &QListWidget::itemClicked, this, [this] { controller_->open_selected(); });
    connect(picture, &ClickLabel::mouseMoved, this, [this] { controller_->hide_picture(); });
    // Enter on the bookmark that has the focus opens it, as its click does (Tab brings the focus
    // to a row without choosing it); elsewhere Enter presses 북마크하기.
    set_default_button(this, add_button, {{list, [this, list] {
                                               // Tab leaves the focused row unselected, and
                                               // open_selected() reads the selection, so the row is
                                               // selected first; without this step Enter would open
                                               // nothing.
                                               if (QListWidgetItem* row = list->currentItem())
                                                   row->setSelected(true);
                                               controller_->open_selected();
                                           }}});
}

BookmarksDialog::~BookmarksDialog() = default;

void BookmarksDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list is read when the window first shows; later activations (after a message box)
    // keep what the user has changed in it.
    if (activated_) return;
    activated_ = true;
    // Runs once per dialog, and since a new dialog is built for each opening, once per opening.
    controller_->activate();
}

void BookmarksDialog::done(int result) {
    // Runs before QDialog::done(), while the window still exists; unload() ignores repeated calls,
    // so closing twice rewrites the file only once.
    controller_->unload();
    QDialog::done(result);
}

void BookmarksDialog::open(Browser& main, Dialogs& dialogs, EventPump& pump,
                           const std::filesystem::path& app_folder, Hooks hooks, QWidget* parent) {
    // A stack dialog: each opening reads the file afresh and leaves no window behind.
    BookmarksDialog dialog(main, dialogs, pump, app_folder, std::move(hooks), parent);
    dialog.exec();
}

}  // namespace presslane
