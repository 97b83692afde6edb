/*
 * Builds the headline board's widgets and keeps them in step with the FeedService. The service's
 * change signals mark the board stale, and while it is visible they restart a 150 ms single-shot
 * timer, so a burst of changes leads to one reload. reload() rebuilds three things in order: the
 * paper list with its unread counts, the headline list (paged through HeadlineTableModel, or one
 * search page), and the trouble line. When the board marks headlines read itself, it sets
 * own_change_ around those service calls so their signals cause no second reload, and it updates
 * the model in place instead. Settings and watched words are written to the record folder only
 * when their values differ.
 */
#include "headlines/qt/headline_board_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "common/qt/spoken_notice.h"
#include "feeds/qt/feed_service.h"
#include "headlines/qt/headline_table_model.h"
#include "headlines/watched_words.h"

namespace presslane {
namespace {

// The most papers whose trouble the board names; more are counted.
constexpr int kNamedTroubles = 5;
// The most headlines a search lists.
constexpr int kFoundMost = 500;
// How long typing in the search box pauses before the list follows it.
constexpr int kSearchPauseMs = 200;

bool web_link(const std::string& link) {
    const QUrl url(QString::fromStdString(link));
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") &&
           !url.host().isEmpty();
}

// The accessible name repeats the visible text. autoDefault is off so the button never takes the
// part of a default button for Enter.
QPushButton* button(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// folder_ is declared before settings_ and watched_, so both are read from the moved-in path;
// build() then fills the fields from them, which is why it runs after the initializers.
HeadlineBoardPane::HeadlineBoardPane(FeedService& service, std::filesystem::path record_folder,
                                     QWidget* parent)
    : QFrame(parent),
      service_(service),
      folder_(std::move(record_folder)),
      settings_(HeadlineSettings::read(folder_)),
      model_(new HeadlineTableModel(this)),
      watched_(WatchedWords::read(folder_)) {
    setObjectName("HeadlineBoard");
    setAccessibleName("새 기사 모아보기");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    build();
    // Each store signal restarts this single shot, so a refresh that emits many changes is read
    // once, 150 ms after the last of them.
    reload_later_.setSingleShot(true);
    reload_later_.setInterval(150);
    connect(&reload_later_, &QTimer::timeout, this, [this] { reload(); });
    search_later_.setSingleShot(true);
    search_later_.setInterval(kSearchPauseMs);
    connect(&search_later_, &QTimer::timeout, this, [this] { reload_list(); });
    // While the board is hidden a change only sets stale_; showEvent or open_board does the reload
    // when the board next shows. Signals raised inside the board's own mark_read or mark_all_read
    // calls are dropped through own_change_.
    auto changed = [this] {
        if (own_change_) return;
        stale_ = true;
        if (isVisible()) reload_later_.start();
    };
    connect(&service_, &FeedService::headlines_changed, this, changed);
    connect(&service_, &FeedService::followed_changed, this, changed);
    connect(&service_, &FeedService::feed_failed, this, changed);
}

void HeadlineBoardPane::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    auto* bar = new QHBoxLayout;
    auto* heading = new QLabel("새 기사", this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    bar->addWidget(heading);
    papers_ = new QComboBox(this);
    papers_->setObjectName("HeadlinePapers");
    papers_->setAccessibleName("신문 고르기");
    // A screen reader on Linux names a list box by its label (the box's own name is its current
    // choice): this label is there for it alone and is never shown.
    auto* papers_label = new QLabel("신문 고르기", this);
    papers_label->setBuddy(papers_);
    papers_label->hide();
    papers_->setToolTip("이 신문의 기사만 봅니다");
    // The box keeps a width of about 16 characters instead of growing with the longest paper name.
    papers_->setMinimumContentsLength(16);
    papers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bar->addWidget(papers_);
    search_ = new QLineEdit(this);
    search_->setObjectName("HeadlineSearch");
    search_->setAccessibleName("기사 찾기");
    search_->setPlaceholderText("기사 찾기 (Ctrl+F)");
    search_->setToolTip(
        "제목과 요약에 이 낱말이 있는 기사를 찾습니다. 쉼표로 나누면 어느 하나라도 "
        "있는 기사를 찾습니다 (Esc: 지우기)");
    search_->setMinimumWidth(180);
    bar->addWidget(search_, 1);
    all_read_ = button("모두 읽음", "고른 신문(모든 신문)의 기사를 모두 읽은 것으로 합니다", this);
    refresh_ = button("새로 고침", "구독한 신문의 새 기사를 지금 받습니다", this);
    follow_ = button("구독…", "지금 보는 페이지의 신문을 구독하거나 주소로 구독합니다", this);
    unfollow_ = button("구독 끊기", "고른 신문의 구독을 끊습니다", this);
    import_ = button("목록 가져오기…", "다른 프로그램의 구독 목록(OPML)을 가져옵니다", this);
    export_ = button("목록 내보내기…", "구독 목록을 OPML 파일로 내보냅니다", this);
    close_ = button("닫기", "새 기사 모아보기를 닫습니다 (Esc)", this);
    for (QPushButton* b : {all_read_, refresh_, follow_, unfollow_, import_, export_})
        bar->addWidget(b);
    bar->addStretch(1);
    // The stretch pushes the close button to the far right, apart from the other buttons.
    bar->addWidget(close_);
    column->addLayout(bar);

    troubles_ = new QLabel(this);
    troubles_->setObjectName("HeadlineTroubles");
    troubles_->setWordWrap(true);
    // Plain text so an error message from a feed that contains '<' or '&' is shown as written and
    // not read as markup.
    troubles_->setTextFormat(Qt::PlainText);
    QPalette red = troubles_->palette();
    red.setColor(QPalette::WindowText, QColor(170, 20, 20));
    troubles_->setPalette(red);
    troubles_->hide();
    column->addWidget(troubles_);

    list_ = new QTreeView(this);
    list_->setObjectName("HeadlineList");
    list_->setAccessibleName("새 기사 목록");
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setStretchLastSection(false);
    list_->header()->resizeSection(HeadlineTableModel::PaperColumn, 150);
    list_->header()->resizeSection(HeadlineTableModel::TimeColumn, 100);
    list_->header()->setSectionResizeMode(HeadlineTableModel::TitleColumn, QHeaderView::Stretch);
    list_->header()->resizeSection(HeadlineTableModel::WordColumn, 110);
    // The model gets the watched words before the list is first filled, so the word column is
    // right from the first reload.
    model_->set_watched(watched_);
    column->addWidget(list_, 1);

    // The watched words under the list they mark.
    auto* watch_row = new QHBoxLayout;
    auto* watch_label = new QLabel("관심 단어", this);
    watch_ = new QLineEdit(this);
    watch_->setObjectName("HeadlineWatchWords");
    watch_->setAccessibleName("관심 단어");
    watch_->setPlaceholderText("쉼표로 나누어 적습니다. 예: 국회, 반도체");
    watch_->setToolTip(
        "이 낱말이 있는 기사는 목록에 낱말이 표시되고, 창이 감춰져 있으면 트레이 "
        "알림으로 알려 드립니다");
    // The box shows the words in the normalized form WatchedWords::line gives, not the raw text of
    // the file.
    watch_->setText(QString::fromStdString(WatchedWords::line(watched_)));
    watch_label->setBuddy(watch_);
    watch_row->addWidget(watch_label);
    watch_row->addWidget(watch_, 1);
    column->addLayout(watch_row);

    auto* foot = new QHBoxLayout;
    summary_ = new QLabel(this);
    notice_ = new SpokenNotice(this);
    summary_->setObjectName("HeadlineSummary");
    summary_->setTextFormat(Qt::PlainText);
    foot->addWidget(summary_, 1);
    auto* minutes_label = new QLabel("새로 고침 간격(분)", this);
    minutes_ = new QSpinBox(this);
    minutes_->setRange(HeadlineSettings::kFewestMinutes, HeadlineSettings::kMostMinutes);
    minutes_->setAccessibleName("새로 고침 간격(분)");
    minutes_label->setBuddy(minutes_);
    auto* days_label = new QLabel("기사 보관(일)", this);
    days_ = new QSpinBox(this);
    days_->setRange(HeadlineSettings::kFewestKeepDays, HeadlineSettings::kMostKeepDays);
    days_->setAccessibleName("기사 보관(일)");
    days_label->setBuddy(days_);
    notices_ = new QCheckBox("새 기사 트레이 알림", this);
    notices_->setAccessibleName("새 기사 트레이 알림");
    for (QWidget* w :
         std::initializer_list<QWidget*>{minutes_label, minutes_, days_label, days_, notices_}) {
        foot->addWidget(w);
    }
    column->addLayout(foot);

    // The fields show the file's values; only a change of the reader's writes the file, so an
    // interval shorter than the fields offer stays as the file has it until then.
    minutes_->setValue(std::max(settings_.refresh_seconds / 60, HeadlineSettings::kFewestMinutes));
    days_->setValue(settings_.keep_days);
    notices_->setChecked(settings_.notices);
    // These connections are made after the fields are filled, so the setValue and setChecked calls
    // above write no file.
    connect(minutes_, &QSpinBox::valueChanged, this, [this] { save_settings(); });
    connect(days_, &QSpinBox::valueChanged, this, [this] { save_settings(); });
    connect(notices_, &QCheckBox::toggled, this, [this] { save_settings(); });

    connect(papers_, &QComboBox::activated, this, [this] { reload_list(); });
    // textEdited fires only for the reader's typing, so setText in search_for and clear() in
    // keyPressEvent don't start the pause timer; those paths reload at once themselves.
    connect(search_, &QLineEdit::textEdited, this, [this] { search_later_.start(); });
    // Enter skips the pause: the pending timer is stopped, the search runs now, and the keyboard
    // moves to the first result, if there is one.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        search_later_.stop();
        reload_list();
        if (model_->rowCount() > 0) {
            list_->setCurrentIndex(model_->index(0, 0));
            list_->setFocus(Qt::OtherFocusReason);
        }
    });
    // Fires on Enter or when the box loses focus, so the words are saved without a separate
    // button.
    connect(watch_, &QLineEdit::editingFinished, this, [this] { save_watched(); });
    connect(all_read_, &QPushButton::clicked, this, [this] { mark_all_read(); });
    connect(refresh_, &QPushButton::clicked, this, [this] {
        service_.refresh_now();
        // This text is provisional; the next reload_list, after the service's signals, replaces it
        // with the counts.
        summary_->setText("새 기사를 받는 중입니다…");
    });
    connect(follow_, &QPushButton::clicked, this, [this] {
        if (on_follow_menu) on_follow_menu(follow_);
    });
    connect(unfollow_, &QPushButton::clicked, this, [this] { unfollow_paper(); });
    connect(import_, &QPushButton::clicked, this, [this] {
        if (on_import) on_import();
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        if (on_export) on_export();
    });
    connect(close_, &QPushButton::clicked, this, [this] {
        if (on_close) on_close();
    });
    // activated comes from Enter or the platform's activation click, and both open the headline.
    connect(list_, &QTreeView::activated, this,
            [this](const QModelIndex& index) { open_row(index.row()); });

    // Tab follows the layout: the top bar from left to right, then the list, the watched words and
    // the refresh settings at the foot.
    setTabOrder(papers_, search_);
    setTabOrder(search_, all_read_);
    setTabOrder(all_read_, refresh_);
    setTabOrder(refresh_, follow_);
    setTabOrder(follow_, unfollow_);
    setTabOrder(unfollow_, import_);
    setTabOrder(import_, export_);
    setTabOrder(export_, close_);
    setTabOrder(close_, list_);
    setTabOrder(list_, watch_);
    setTabOrder(watch_, minutes_);
    setTabOrder(minutes_, days_);
    setTabOrder(days_, notices_);
}

// A stale board reads everything first, so the spoken summary describes what is shown. A list with
// no current row gets its first row, so arrow keys start from the top.
void HeadlineBoardPane::open_board() {
    if (stale_) reload();
    speak_state();
    list_->setFocus(Qt::OtherFocusReason);
    if (!list_->currentIndex().isValid() && model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(0, 0));
    }
}

void HeadlineBoardPane::search_for(const std::string& words) {
    search_later_.stop();
    // Row 0 is the all-papers entry, whose data is an empty string, so the search covers every
    // paper. The pending timer is stopped so an earlier typed search cannot overwrite this one.
    papers_->setCurrentIndex(0);
    search_->setText(QString::fromStdString(words));
    reload_list();
    list_->setFocus(Qt::OtherFocusReason);
    if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0, 0));
}

void HeadlineBoardPane::focus_search() {
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
}

// Trimmed, so a box that holds only spaces counts as no search and the normal paged list is shown.
std::string HeadlineBoardPane::searched() const { return search_->text().trimmed().toStdString(); }

bool HeadlineBoardPane::event(QEvent* event) {
    // Esc is also the main window's key to stop a page, and Ctrl+F its key to find in the page:
    // on the board Esc empties the search or closes the board, and Ctrl+F goes to the search box.
    // A drop-down list of the board closes by itself first.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override keeps the main window's Esc and Ctrl+F shortcuts from firing. The
        // key is then delivered as an ordinary key press, which keyPressEvent below handles.
        if (key->key() == Qt::Key_Escape || key->matches(QKeySequence::Find)) {
            event->accept();
            return true;
        }
    }
    return QFrame::event(event);
}

void HeadlineBoardPane::showEvent(QShowEvent* event) {
    // The base show runs first so isVisible() is true inside reload, and show_troubles can speak a
    // change.
    QFrame::showEvent(event);
    if (stale_) reload();
}

// Esc works in two steps. With text in the search box, the first press empties it and lists
// everything again, and the keyboard goes back to the list unless it was in the box. The next
// press, with the box empty, closes the board through on_close.
void HeadlineBoardPane::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Find)) {
        focus_search();
        return;
    }
    if (event->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
        const bool in_box = search_->hasFocus();
        search_->clear();
        search_later_.stop();
        reload_list();
        if (!in_box) list_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (event->key() == Qt::Key_Escape && on_close) {
        on_close();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Stops a pending delayed reload so it does not repeat this one, and clears stale_ before reading.
void HeadlineBoardPane::reload() {
    reload_later_.stop();
    stale_ = false;
    reload_papers();
    reload_list();
    show_troubles();
}

// Keeps the chosen paper across the rebuild by its address; a paper that is no longer followed is
// not found, and the choice falls back to all papers.
void HeadlineBoardPane::reload_papers() {
    const std::string chosen = chosen_feed();
    const auto unread = service_.unread_counts();
    // The all-papers entry passes an empty address and uses the given total; each paper looks up
    // its own count. With unread {a: 3}, paper a reads "A (3)", and a paper missing from the map
    // gets no number.
    auto label = [&unread](const std::string& name, const std::string& address, int all) {
        int count = all;
        if (!address.empty()) {
            const auto it = unread.find(address);
            count = it == unread.end() ? 0 : it->second;
        }
        QString text = QString::fromStdString(name);
        if (count > 0) text += QString(" (%1)").arg(count);
        return text;
    };
    // A story two papers carry is one unread story, though each paper counts it.
    const int all = service_.unread_count();
    papers_->clear();
    papers_->addItem(label("모든 신문", {}, all), QString());
    for (const FollowedFeed& feed : service_.followed()) {
        const std::string name = feed.title.empty() ? feed.address : feed.title;
        // The item's data is the feed address, and chosen_feed() reads it back as the filter.
        papers_->addItem(label(name, feed.address, 0), QString::fromStdString(feed.address));
    }
    const int index = papers_->findData(QString::fromStdString(chosen));
    papers_->setCurrentIndex(index < 0 ? 0 : index);
}

std::string HeadlineBoardPane::chosen_feed() const {
    return papers_->currentData().toString().toStdString();
}

void HeadlineBoardPane::reload_list() {
    // Stops the search timer so a pending typed search does not run again right after this reload.
    search_later_.stop();
    const HeadlineFilter filter{chosen_feed(), {}, false};
    // The current headline is remembered by id, not by row, because new headlines at the top shift
    // the rows. An id of 0 means there was none.
    const Headline* current = model_->at(list_->currentIndex().row());
    const std::int64_t current_id = current ? current->id : 0;
    const int scrolled = list_->verticalScrollBar()->value();
    const std::string words = searched();
    if (words.empty()) {
        // The model's fetch takes (offset, limit), but the service takes (limit, offset); the
        // lambda swaps them.
        model_->reload(
            [this, filter](int offset, int limit) {
                return service_.headlines(filter, limit, offset);
            },
            model_->rowCount());
    } else {
        // The best matches come in one page.
        model_->reload([this, filter, words](int offset, int) {
            return offset > 0 ? std::vector<Headline>{}
                              : service_.search(words, filter, kFoundMost);
        });
    }
    // The row is found by id after the reload. If the headline is gone, no row is selected, but
    // the scroll position is still restored.
    const int row = current_id ? model_->row_of(current_id) : -1;
    if (row >= 0) list_->setCurrentIndex(model_->index(row, 0));
    list_->verticalScrollBar()->setValue(scrolled);

    // Counted within the chosen paper, so "모두 읽음" is enabled only when that paper, or all papers,
    // still has unread stories.
    const int unread = service_.unread_count(filter);
    const auto followed = service_.followed();
    if (followed.empty()) {
        summary_->setText("구독한 신문이 없습니다. 신문 페이지에서 주소창의 구독 단추를 누르세요.");
    } else if (!words.empty()) {
        // At 500 results the count is capped, and a note says only the first ones are shown.
        summary_->setText(
            model_->rowCount() == 0
                ? QString("'%1'이(가) 있는 기사가 없습니다.").arg(QString::fromStdString(words))
                : QString("'%1' 찾은 기사 %2건%3")
                      .arg(QString::fromStdString(words))
                      .arg(model_->rowCount())
                      .arg(model_->rowCount() >= kFoundMost ? "(앞의 것만)" : ""));
    } else if (model_->rowCount() == 0) {
        summary_->setText("아직 받은 기사가 없습니다.");
    } else {
        summary_->setText(QString("안 읽은 기사 %1건 · 구독한 신문 %2곳")
                              .arg(unread)
                              .arg(static_cast<int>(followed.size())));
    }
    // The all-papers entry has an empty address, and that choice has no single paper to unfollow.
    unfollow_->setEnabled(!filter.feed.empty());
    all_read_->setEnabled(unread > 0);
}

// Names up to kNamedTroubles failing papers and counts the rest. With 8 failures there are 5 named
// lines plus "그 밖에 3곳…". The trouble text is spoken only when it changed, is not empty, and the
// board is visible, so each refresh with the same failures stays quiet.
void HeadlineBoardPane::show_troubles() {
    QStringList lines;
    int more = 0;
    for (const FeedState& state : service_.states()) {
        // A failing feed's reason, or what was wrong with an answer read only in part.
        if (state.last_error.empty()) continue;
        if (lines.size() == kNamedTroubles) {
            ++more;
            continue;
        }
        const std::string name = state.feed.title.empty() ? state.feed.address : state.feed.title;
        lines << QString::fromStdString(name + ": " + state.last_error);
    }
    if (more > 0) lines << QString("그 밖에 %1곳을 받지 못했습니다").arg(more);
    const bool changed = troubles_->text() != lines.join('\n');
    troubles_->setText(lines.join('\n'));
    troubles_->setVisible(!lines.isEmpty());
    if (changed && !lines.isEmpty() && isVisible()) speak_state();
}

void HeadlineBoardPane::speak_state() {
    // The summary is spoken first, then any trouble lines, in one announcement.
    QString said = summary_->text();
    if (!troubles_->text().isEmpty()) said += '\n' + troubles_->text();
    notice_->announce(said);
}

void HeadlineBoardPane::open_row(int row) {
    const Headline* h = model_->at(row);
    if (h == nullptr) return;
    // The link is copied before the model is touched, so what is opened does not depend on h after
    // set_read.
    const std::string link = h->link;
    if (!h->read) {
        // own_change_ hides the service's signals from this call. The row is marked in the model
        // directly, which keeps the selection and scroll where they are, and only the counts in
        // the paper box are rebuilt.
        own_change_ = true;
        service_.mark_read(h->id);
        own_change_ = false;
        model_->set_read(row);
        reload_papers();
    }
    if (web_link(link)) {
        if (on_open) on_open(link);
    } else {
        summary_->setText("이 기사에는 열 수 있는 주소가 없습니다.");
    }
}

// Marks the chosen paper, or every paper, read. The list is updated in place under own_change_, as
// in open_row. The summary then shows the unread total across all papers, so after marking paper A
// read, paper B's unread stories still count there.
void HeadlineBoardPane::mark_all_read() {
    own_change_ = true;
    service_.mark_all_read(HeadlineFilter{chosen_feed(), {}, false});
    own_change_ = false;
    model_->set_all_read();
    reload_papers();
    all_read_->setEnabled(false);
    summary_->setText(QString("안 읽은 기사 %1건 · 구독한 신문 %2곳")
                          .arg(service_.unread_count())
                          .arg(static_cast<int>(service_.followed().size())));
}

void HeadlineBoardPane::unfollow_paper() {
    const std::string feed = chosen_feed();
    // Nothing to unfollow for the all-papers entry.
    if (feed.empty()) return;
    if (!service_.unfollow(feed)) {
        summary_->setText("구독 목록을 고쳐 쓰지 못했습니다.");
        return;
    }
    // The choice is moved to all papers before reloading, so the filter no longer names the
    // removed feed.
    papers_->setCurrentIndex(0);
    reload();
}

void HeadlineBoardPane::save_watched() {
    // The file is written only when the parsed list differs. If that write fails, the old words
    // stay in use and the box keeps the reader's text. After a successful save, or when the list
    // is unchanged, the box is rewritten in normalized form.
    std::vector<std::string> words = WatchedWords::parse(watch_->text().toStdString());
    if (words != watched_ && !WatchedWords::write(folder_, words)) {
        summary_->setText("관심 단어를 저장하지 못했습니다.");
        return;
    }
    watched_ = std::move(words);
    watch_->setText(QString::fromStdString(WatchedWords::line(watched_)));
    model_->set_watched(watched_);
}

void HeadlineBoardPane::save_settings() {
    HeadlineSettings next = settings_;
    // The file keeps a shorter interval than the field offers until the reader changes the field.
    if (minutes_->value() !=
        std::max(settings_.refresh_seconds / 60, HeadlineSettings::kFewestMinutes)) {
        next.refresh_seconds = minutes_->value() * 60;
    }
    next.keep_days = days_->value();
    next.notices = notices_->isChecked();
    // Nothing is written, and on_settings is not called, when the values are unchanged.
    if (next == settings_) return;
    if (!next.write(folder_)) {
        summary_->setText("설정을 저장하지 못했습니다.");
        return;
    }
    settings_ = next;
    if (on_settings) on_settings(settings_);
}

}  // namespace presslane
