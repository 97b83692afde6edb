/*
 * Sets up the scrapbook pane of the main window on Qt. The constructor turns the given tree widget
 * into a three-column list, with the address column held at zero width. It also places four
 * clickable labels in the pane's frame, each calling one ScrapbookController method. keep_pages is
 * a second, optional step: it adds the kept-page button, the search box, the export button and the
 * note of snapshots being written, all placed on from where the four buttons end. It also creates
 * the ScrapIndex and the SnapshotWriter that those use. keep does nothing until keep_pages has
 * run, because until then there is no writer.
 */
#include "scrap/qt/scrap_pane.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QHeaderView>
#include <QPalette>
#include <QTreeWidget>

#include "common/qt/click_label.h"
#include "browse/qt/web_browser.h"
#include "common/qt/widget_control.h"
#include "common/qt/widget_control_set.h"
#include "scrap/qt/snapshot_writer.h"
#include "scrap/scrap_index.h"
#include "scrap/scrap_pane_controls.h"

namespace presslane {

// The pane is a child of frame9, so it is destroyed with the frame. scrapbook_ is handed list_,
// which is declared before it in the class and so is built first.
ScrapPane::ScrapPane(QFrame* frame9, QTreeWidget* list_view1, Browser& preview, Dialogs& dialogs,
                     EventPump& pump, const std::filesystem::path& app_folder)
    : QObject(frame9),
      list_(list_view1),
      scrapbook_(list_, preview, dialogs, pump, app_folder),
      folder_(app_folder),
      frame9_(frame9) {
    // Single selection of whole rows: TreeListView::selected reports the first selected item, and
    // with this setting there is at most one.
    list_view1->setColumnCount(3);
    list_view1->setHeaderLabels({"스크랩시간", "기사제목", "원본 URL"});
    list_view1->setRootIsDecorated(false);
    list_view1->setSelectionMode(QAbstractItemView::SingleSelection);
    list_view1->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_view1->setAllColumnsShowFocus(true);
    // Every row is one line of text: the view then lays out thousands of scraps without measuring
    // each one.
    list_view1->setUniformRowHeights(true);
    // The address is held in each row but not shown.
    QHeaderView* header = list_view1->header();
    // The title column takes up the spare width. The date column starts at 160 pixels and can be
    // resized by the reader. The address column is fixed at zero width, which the zero minimum
    // section size allows.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    list_view1->setColumnWidth(0, 160);
    list_view1->setColumnWidth(2, 0);
    // A double-click opens whichever row is selected; the clicked item itself is not passed on.
    connect(list_view1, &QTreeWidget::itemDoubleClicked, this,
            [this] { scrapbook_.open_selected(); });

    // One entry per pane button: its control id, caption, tooltip and the controller method its
    // click calls.
    struct Button {
        ScrapPaneControl id;
        const char* caption;
        const char* tooltip;
        void (ScrapbookController::*click)();
    };
    const Button buttons[] = {
        {ScrapPaneControl::ReadAgainButton, "다시읽기", "스크랩북의 기사를 다시 읽습니다",
         &ScrapbookController::read_again},
        {ScrapPaneControl::DeleteSelectedButton, "선택삭제", "선택한 스크랩 기사를 삭제합니다",
         &ScrapbookController::delete_selected},
        {ScrapPaneControl::BackupButton, "빽업", "스크랩북에 저장된 모든 기사를 빽업합니다",
         &ScrapbookController::show_backup_notice},
        {ScrapPaneControl::DeleteAllButton, "전체삭제", "저장된 스크랩기사를 모두 삭제합니다",
         &ScrapbookController::delete_all}};
    // The address box sits over the start of every category bar (3375 twips wide); the buttons
    // begin where the bars' own labels do.
    int left = WidgetControl::to_pixels(3405) + 8;
    // Each button is 76 pixels wide at y 6 and starts 82 pixels after the previous one. The four
    // therefore start at left, left+82, left+164 and left+246, which keep_pages relies on with its
    // 4 * 82.
    for (const Button& b : buttons) {
        auto* label = new ClickLabel(QString::fromUtf8(b.caption), frame9);
        label->setObjectName(object_name(b.id));
        label->setToolTip(QString::fromUtf8(b.tooltip));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, QColor(250, 250, 250));
        label->setPalette(pal);
        label->setGeometry(left, 6, 76, 22);
        left += 82;
        // The member pointer is captured by value, since b only lives for this loop step.
        connect(label, &ClickLabel::clicked, this,
                [this, click = b.click] { (scrapbook_.*click)(); });
    }
}

ScrapPane::~ScrapPane() = default;

void ScrapPane::keep_pages(WebBrowser* preview, std::function<void(const std::string&)> report) {
    // index_ is built before set_kept below, whose search function calls it.
    index_ = std::make_unique<ScrapIndex>(folder_);
    // The writer is a child of the pane and is deleted with it.
    writer_ = new SnapshotWriter(folder_, std::move(report), this);

    // After the four buttons of the pane.
    int left = WidgetControl::to_pixels(3405) + 8 + 4 * 82;
    // Placed right after the four buttons: 86 pixels wide, with the next control 92 pixels further
    // on.
    auto* kept = new ClickLabel("보관본 보기", frame9_);
    kept->setObjectName(object_name(ScrapPaneControl::ScrapKeptView));
    kept->setToolTip("선택한 스크랩의 보관된 기사를 봅니다");
    kept->setAccessibleName("보관본 보기");
    kept->setAlignment(Qt::AlignCenter);
    kept->setFrameShape(QFrame::StyledPanel);
    kept->setAutoFillBackground(true);
    QPalette pal = kept->palette();
    pal.setColor(QPalette::Window, QColor(250, 250, 250));
    kept->setPalette(pal);
    kept->setGeometry(left, 6, 86, 22);
    left += 92;
    connect(kept, &ClickLabel::clicked, this, [this] { scrapbook_.open_kept(); });

    auto* search = new QLineEdit(frame9_);
    search->setObjectName(object_name(ScrapPaneControl::ScrapSearch));
    search->setPlaceholderText("스크랩 검색 (제목, 본문)");
    search->setAccessibleName("스크랩 검색");
    search->setClearButtonEnabled(true);
    // The box's clear button is otherwise a nameless button on the accessibility bus.
    for (auto* clear : search->findChildren<QToolButton*>())
        clear->setAccessibleName("검색어 지우기");
    // One pixel higher and two taller than the labels, at y 5 and 24 high instead of y 6 and 22.
    search->setGeometry(left, 5, 200, 24);
    left += 206;
    // A search runs only when Return is pressed, with the box's text converted to UTF-8.
    connect(search, &QLineEdit::returnPressed, this,
            [this, search] { scrapbook_.search(search->text().toStdString()); });
    // Clearing the box shows every scrap again.
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only an empty or blank box searches here, with "", so typing does not run a search on
        // every key.
        if (text.trimmed().isEmpty()) scrapbook_.search("");
    });

    auto* book = new ClickLabel("스크랩북 내보내기…", frame9_);
    book->setObjectName(object_name(ScrapPaneControl::ScrapExport));
    book->setToolTip("스크랩을 전자책(EPUB)이나 인쇄용 웹 페이지로 내보냅니다");
    book->setAccessibleName("스크랩북 내보내기…");
    book->setAlignment(Qt::AlignCenter);
    book->setFrameShape(QFrame::StyledPanel);
    book->setAutoFillBackground(true);
    // Reuses the palette built for the kept-page button.
    book->setPalette(pal);
    book->setGeometry(left, 6, 132, 22);
    left += 138;
    // The click is passed on as the pane's own exportRequested signal; the pane does no exporting
    // itself.
    connect(book, &ClickLabel::clicked, this, &ScrapPane::exportRequested);

    // Hidden at first and shown only while the writer has snapshots pending.
    writing_ = new QLabel(frame9_);
    writing_->setObjectName(object_name(ScrapPaneControl::ScrapKeepNote));
    writing_->setGeometry(left, 6, 140, 22);
    writing_->hide();
    // Called on every change of pending(): the note shows while at least one snapshot is being
    // written and hides when the count is back to 0.
    writer_->on_pending_changed = [this] {
        writing_->setText(SnapshotWriter::kWritingText);
        writing_->setVisible(writer_->pending() > 0);
    };

    // The kept-page search goes to the index. The opener shows a snapshot file in the preview as a
    // local file URL.
    scrapbook_.set_kept({[this](const std::string& words) { return index_->search(words); },
                         [preview](const std::filesystem::path& snapshot) {
                             // A kept page is a document to read: it runs no scripts, and the
                             // engine shows an MHTML archive from its own parts only, never from
                             // the network.
                             preview->page()->settings()->setAttribute(
                                 QWebEngineSettings::JavascriptEnabled, false);
                             preview->setUrl(
                                 QUrl::fromLocalFile(QString::fromStdString(snapshot.string())));
                         }});
    // Scripts come back on only when the preview moves to a non-local address, so they stay off
    // for every local file shown after a kept page.
    connect(preview, &QWebEngineView::urlChanged, this, [preview](const QUrl& url) {
        if (!url.isLocalFile()) {
            preview->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        }
    });
    connect(preview->page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
                // Only a failed load is passed on; starting, succeeding and stopping loads are
                // ignored.
                if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
                scrapbook_.preview_load_failed(info.url().toString().toStdString());
            });
}

void ScrapPane::keep(QWebEnginePage* page, const ScrapRow& row) {
    // Does nothing before keep_pages has created the writer.
    if (writer_) writer_->keep(page, row);
}

}  // namespace presslane
