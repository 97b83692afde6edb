/*
 * Carries out the four import and export commands. Each public slot asks for a file (or, for
 * bookmark import, a browser profile), hands the chosen path to the matching *_from or *_to step
 * and shows that step's text in a message titled for feeds or bookmarks. The steps read through
 * the exchange readers, merge through an import plan against what is already followed or stored,
 * and write through write_file_atomically. Paths cross between Qt and std::filesystem as UTF-16,
 * and messages show them with native separators.
 */
#include "exchange/qt/exchange_desk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>
#include <QStringList>

#include "bookmarks/bookmark_file.h"
#include "common/dialogs.h"
#include "common/file_write.h"
#include "exchange/bookmark_import.h"
#include "exchange/feed_list.h"
#include "exchange/netscape_bookmarks.h"
#include "exchange/places_bookmarks.h"
#include "exchange/qt/browser_bookmarks_reader.h"
#include "exchange/qt/feed_list_reader.h"
#include "feeds/feed_item.h"
#include "feeds/qt/feed_service.h"

namespace presslane {
namespace {

constexpr const char* kFeedsTitle = "구독 목록";
constexpr const char* kBookmarksTitle = "북마크";

// Going through UTF-16 keeps non-ASCII file names intact, which a conversion through the local
// narrow encoding need not do on Windows.
std::filesystem::path path_of(const QString& file) {
    return std::filesystem::path(file.toStdU16String());
}

QString text_of(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

std::string shown(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(text_of(path)).toStdString();
}

QString home() { return QDir::homePath(); }

}  // namespace

ExchangeDesk::ExchangeDesk(Context context) : context_(std::move(context)) {}

std::string ExchangeDesk::import_feeds_from(const std::filesystem::path& file) {
    QFile in(text_of(file));
    if (!in.open(QIODevice::ReadOnly)) return "파일을 열 수 없습니다: " + shown(file);
    // One byte past the limit is enough to refuse a file that is too large.
    const QByteArray bytes = in.read(static_cast<qint64>(FeedLimits{}.max_bytes) + 1);
    const FeedListRead read = read_feed_list(bytes);
    // An error stops the import only when nothing was read. A partial read still follows its
    // feeds, and the error is added below the summary.
    if (read.feeds.empty() && !read.error.empty()) return read.error;
    const FeedImport plan = plan_feed_import(context_.feeds.followed(), read.feeds);
    // Only the plan's added feeds are followed. An empty optional means they could not be saved,
    // and then no summary is shown.
    const std::optional<std::vector<FollowedFeed>> followed = context_.feeds.follow_all(plan.added);
    if (!followed) return std::string(kSaveFailedText);
    std::string text = feed_import_summary(plan);
    if (!read.error.empty()) text += "\n" + read.error;
    return text;
}

std::string ExchangeDesk::export_feeds_to(const std::filesystem::path& file) {
    const std::vector<FollowedFeed> feeds = context_.feeds.followed();
    const std::string created =
        QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date).toStdString();
    if (!write_file_atomically(file, write_opml(feeds, created)))
        return "파일을 쓸 수 없습니다: " + shown(file);
    return "구독 " + std::to_string(feeds.size()) + "개를 내보냈습니다: " + shown(file);
}

std::string ExchangeDesk::import_bookmarks_from(const std::filesystem::path& file) {
    // The Firefox reader copies its database into the system temporary folder and reads the copy
    // there.
    const BookmarkRead read = read_browser_bookmarks(
        file, path_of(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
    if (read.bookmarks.empty() && !read.error.empty()) return read.error;
    const BookmarkFile bookmarks(context_.folder);
    const BookmarkImport plan = plan_bookmark_import(bookmarks.read(), read.bookmarks);
    if (!bookmarks.append_all(plan.added)) return std::string(kSaveFailedText);
    // Listeners hear of the change only when something was added, and only if a callback was set.
    if (!plan.added.empty() && context_.bookmarks_changed) context_.bookmarks_changed();
    std::string text = bookmark_import_summary(plan);
    if (!read.error.empty()) text += "\n" + read.error;
    return text;
}

std::string ExchangeDesk::export_bookmarks_to(const std::filesystem::path& file) {
    const std::vector<Bookmark> bookmarks = BookmarkFile(context_.folder).read();
    if (!write_file_atomically(file, write_netscape_bookmarks(bookmarks)))
        return "파일을 쓸 수 없습니다: " + shown(file);
    return "북마크 " + std::to_string(bookmarks.size()) + "개를 내보냈습니다: " + shown(file);
}

void ExchangeDesk::import_feeds() {
    const QString file =
        QFileDialog::getOpenFileName(context_.window, "구독 목록 가져오기", home(),
                                     "OPML 구독 목록 (*.opml *.xml);;모든 파일 (*)");
    // An empty name means the dialog was cancelled, so nothing is read or shown.
    if (file.isEmpty()) return;
    context_.dialogs.message(import_feeds_from(path_of(file)), kFeedsTitle);
}

void ExchangeDesk::export_feeds() {
    const QString file = QFileDialog::getSaveFileName(context_.window, "구독 목록 내보내기",
                                                      QDir(home()).filePath("presslane-feeds.opml"),
                                                      "OPML 구독 목록 (*.opml)");
    if (file.isEmpty()) return;
    context_.dialogs.message(export_feeds_to(path_of(file)), kFeedsTitle);
}

void ExchangeDesk::import_bookmarks() {
    // An unset environment variable gives an empty path, the same as leaving that argument out.
    const std::vector<BrowserProfile> profiles =
        find_browser_profiles(path_of(home()), path_of(qEnvironmentVariable("APPDATA")),
                              path_of(qEnvironmentVariable("LOCALAPPDATA")));
    std::filesystem::path chosen;
    if (!profiles.empty()) {
        QStringList choices;
        // The choices are the profile labels in order, with the file entry last, so an index past
        // the profiles means that entry.
        for (const BrowserProfile& p : profiles) choices << QString::fromStdString(p.label);
        const QString from_file = QStringLiteral("파일에서 가져오기…");
        choices << from_file;
        bool ok = false;
        const QString choice = QInputDialog::getItem(context_.window, "북마크 가져오기",
                                                     "가져올 브라우저:", choices, 0, false, &ok);
        if (!ok) return;
        // The index is found by text, so a label shown twice resolves to its first profile.
        // Choosing the file entry leaves chosen empty and falls through to the file dialog.
        const qsizetype index = choices.indexOf(choice);
        if (index >= 0 && index < static_cast<qsizetype>(profiles.size()))
            chosen = profiles[static_cast<std::size_t>(index)].file;
    }
    // Also reached when no profile was found, so the reader goes straight to the file dialog.
    if (chosen.empty()) {
        const QString file = QFileDialog::getOpenFileName(
            context_.window, "북마크 가져오기", home(),
            "북마크 파일 (*.html *.htm *.json *.sqlite Bookmarks);;모든 파일 (*)");
        if (file.isEmpty()) return;
        chosen = path_of(file);
    }
    context_.dialogs.message(import_bookmarks_from(chosen), kBookmarksTitle);
}

void ExchangeDesk::export_bookmarks() {
    const QString file = QFileDialog::getSaveFileName(
        context_.window, "북마크 내보내기", QDir(home()).filePath("presslane-bookmarks.html"),
        "북마크 HTML (*.html *.htm)");
    if (file.isEmpty()) return;
    context_.dialogs.message(export_bookmarks_to(path_of(file)), kBookmarksTitle);
}

}  // namespace presslane
