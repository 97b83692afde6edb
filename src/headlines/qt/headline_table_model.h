#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QDateTime>

#include "feeds/feed_store.h"

namespace presslane {

// The headlines the board lists, newest first, a page at a time: the view asks for the next page
// as it scrolls towards the end, so a store of tens of thousands opens as quickly as one of a few.
// Columns: paper, time, title and the watched word the headline has. Unread rows are bold and say
// so to a screen reader.
class HeadlineTableModel : public QAbstractTableModel {
public:
    // page(offset, limit): that many headlines of the board's filter from that row, newest first.
    using Pager = std::function<std::vector<Headline>(int offset, int limit)>;
    static constexpr int kPage = 500;
    enum Column { PaperColumn, TimeColumn, TitleColumn, WordColumn, ColumnCount };

    explicit HeadlineTableModel(QObject* parent = nullptr);

    // Starts the list again from its first page with these rows; at least `rows` rows are loaded
    // when there are that many, so a list read again keeps what the reader had scrolled to.
    void reload(Pager pager, int rows = kPage);
    const Headline* at(int row) const;
    // The row of the headline, or -1.
    int row_of(std::int64_t id) const;
    void set_read(int row);
    // The watched words: each row shows the first it has (in its title or description).
    void set_watched(std::vector<std::string> words);
    // The watched word the row shows, or "".
    std::string watched_word(int row) const;
    void set_all_read();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The papers column: the headline's paper, then the others that carry the same story.
    static QString papers(const Headline& headline);
    // The time as the list shows it: the hour today, the day this year, the date before.
    static QString time_text(FeedTime time, const QDateTime& now);

private:
    void mark_watched(std::size_t from);

    Pager pager_;
    std::vector<Headline> rows_;
    std::vector<std::string> watched_;
    // The watched word of each row, "" for none.
    std::vector<std::string> words_of_rows_;
    bool more_ = false;
    QDateTime now_;
};

}  // namespace presslane
