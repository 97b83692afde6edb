/*
 * Serves the board's headlines to a Qt view from a pager function, loading them in pages of kPage
 * and appending more as the view calls fetchMore. reload resets everything: it takes the pager,
 * fixes the clock used for the time column, fetches the first batch and works out each loaded
 * row's watched word. fetchMore then appends later pages and marks only the new rows.
 * words_of_rows_ is kept parallel to rows_, index for index, so data and watched_word can read it
 * by row.
 */
#include "headlines/qt/headline_table_model.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include "headlines/watched_words.h"

namespace presslane {

HeadlineTableModel::HeadlineTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Asks for max(rows, kPage) rows at once, so a reload after scrolling to row 1200 loads 1200 rows
// and the view keeps its place; a null pager leaves the list empty.
void HeadlineTableModel::reload(Pager pager, int rows) {
    beginResetModel();
    pager_ = std::move(pager);
    now_ = QDateTime::currentDateTime();
    const int limit = std::max(rows, kPage);
    rows_ = pager_ ? pager_(0, limit) : std::vector<Headline>{};
    // A full batch may mean more rows follow; when the store holds exactly the limit, the next
    // fetchMore gets an empty page and turns more_ off.
    more_ = static_cast<int>(rows_.size()) == limit;
    words_of_rows_.clear();
    mark_watched(0);
    endResetModel();
}

void HeadlineTableModel::set_watched(std::vector<std::string> words) {
    watched_ = std::move(words);
    words_of_rows_.clear();
    mark_watched(0);
    // Only the word column changes, so only it is redrawn.
    if (!rows_.empty()) emit dataChanged(index(0, WordColumn), index(rowCount() - 1, WordColumn));
}

std::string HeadlineTableModel::watched_word(int row) const {
    return at(row) ? words_of_rows_[static_cast<std::size_t>(row)] : std::string();
}

void HeadlineTableModel::mark_watched(std::size_t from) {
    // Drops the words from `from` on and recomputes them, keeping words_of_rows_ as long as rows_;
    // fetchMore passes the old row count so earlier rows are not matched again.
    words_of_rows_.resize(from);
    for (std::size_t i = from; i < rows_.size(); ++i)
        words_of_rows_.push_back(watched_word_of(watched_, rows_[i].title, rows_[i].description));
}

const Headline* HeadlineTableModel::at(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

// Searches only the rows loaded so far, so a headline on a page not yet fetched gives -1.
int HeadlineTableModel::row_of(std::int64_t id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Changes only the loaded copy and asks the view to redraw that whole row.
void HeadlineTableModel::set_read(int row) {
    if (at(row) == nullptr) return;
    rows_[static_cast<std::size_t>(row)].read = true;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void HeadlineTableModel::set_all_read() {
    for (Headline& h : rows_) h.read = true;
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int HeadlineTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HeadlineTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HeadlineTableModel::data(const QModelIndex& index, int role) const {
    const Headline* h = at(index.row());
    if (h == nullptr) return {};
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == PaperColumn) return papers(*h);
            if (index.column() == TimeColumn) return time_text(h->time, now_);
            if (index.column() == WordColumn)
                return QString::fromStdString(
                    words_of_rows_[static_cast<std::size_t>(index.row())]);
            return QString::fromStdString(h->title);
        case Qt::AccessibleTextRole:
            // A screen reader names the cell, empty or not.
            if (index.column() == WordColumn) {
                const std::string& word = words_of_rows_[static_cast<std::size_t>(index.row())];
                return word.empty() ? QStringLiteral("관심 단어 없음")
                                    : QStringLiteral("관심 단어 ") + QString::fromStdString(word);
            }
            return {};
        case Qt::ForegroundRole:
            if (index.column() == WordColumn) return QColor(190, 70, 0);
            return {};
        case Qt::ToolTipRole:
            if (index.column() == TitleColumn) {
                QString tip = QString::fromStdString(h->link);
                if (!h->description.empty()) tip += "\n" + QString::fromStdString(h->description);
                return tip;
            }
            if (index.column() == 1 && h->time > 0) {
                return QDateTime::fromSecsSinceEpoch(h->time).toString("yyyy-MM-dd HH:mm");
            }
            return {};
        case Qt::FontRole:
            // The word column stays bold on read rows too, so a watched word keeps standing out.
            if (!h->read || index.column() == WordColumn) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::AccessibleDescriptionRole:
            return h->read ? QString() : QStringLiteral("안 읽음");
        default:
            return {};
    }
}

QVariant HeadlineTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // In the order of the Column enumeration, which the section indexes.
    static const char* const titles[] = {"신문", "시간", "제목", "관심 단어"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

bool HeadlineTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_;
}

void HeadlineTableModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_ || !pager_) return;
    // Each page starts at the count already loaded, so it follows on from the rows the view has.
    std::vector<Headline> page = pager_(static_cast<int>(rows_.size()), kPage);
    more_ = static_cast<int>(page.size()) == kPage;
    // An empty page has nothing to insert, and beginInsertRows would otherwise be given a last row
    // before its first.
    if (page.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(page.begin()),
                 std::make_move_iterator(page.end()));
    mark_watched(static_cast<std::size_t>(first));
    endInsertRows();
}

QString HeadlineTableModel::papers(const Headline& headline) {
    QStringList names{QString::fromStdString(headline.feed_title)};
    for (const std::string& other : headline.other_papers) names << QString::fromStdString(other);
    return names.join(QStringLiteral(", "));
}

QString HeadlineTableModel::time_text(FeedTime time, const QDateTime& now) {
    // Zero or negative times show blank; otherwise the hour alone for today, month, day and hour
    // for earlier this year, and the full date without the hour for other years.
    if (time <= 0) return {};
    const QDateTime when = QDateTime::fromSecsSinceEpoch(time);
    if (when.date() == now.date()) return when.toString("HH:mm");
    if (when.date().year() == now.date().year()) return when.toString("MM-dd HH:mm");
    return when.toString("yyyy-MM-dd");
}

}  // namespace presslane
