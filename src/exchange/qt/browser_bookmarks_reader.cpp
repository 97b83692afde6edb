/*
 * Reads a browser's bookmark file into a BookmarkRead, choosing the reader from the file's first
 * bytes. SQLite goes to the places reader, a leading brace goes to the Chromium JSON walk here,
 * and anything else goes to the Netscape reader. The Chromium walk keeps a stack of folder names
 * as it recurses through the JSON tree, so each url node is named through the folders above it. An
 * error met on the way is kept beside the bookmarks already read.
 */
#include "exchange/qt/browser_bookmarks_reader.h"

#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "exchange/bookmark_import.h"
#include "exchange/exchange_limits.h"
#include "exchange/netscape_bookmarks.h"
#include "exchange/places_bookmarks.h"

namespace presslane {
namespace {

using namespace exchange_limits;

// A value that is not a JSON string reads as empty; runs of whitespace are collapsed before the
// byte limit is applied.
std::string text_of(const QJsonValue& value, std::size_t max_bytes) {
    return text_within(value.toString().simplified().toStdString(), max_bytes);
}

class ChromiumReader {
public:
    BookmarkRead run(const QJsonObject& roots) {
        // The roots in the order the browser shows them, then any other it may add.
        QStringList order = {QStringLiteral("bookmark_bar"), QStringLiteral("other"),
                             QStringLiteral("synced")};
        // QJsonObject keys come sorted, so any root beyond the three known ones follows them in
        // alphabetical order. A known root missing from the file reads as empty and is skipped
        // below.
        for (const QString& key : roots.keys()) {
            if (!order.contains(key)) order.push_back(key);
        }
        for (const QString& key : order) {
            const QJsonObject root = roots.value(key).toObject();
            if (root.isEmpty()) continue;
            children(root.value(QStringLiteral("children")).toArray(), 1);
        }
        // Moving the result out leaves the reader spent, so each run needs a fresh reader.
        return std::move(out_);
    }

private:
    void children(const QJsonArray& nodes, int depth) {
        // Past the limit only this folder's contents are dropped; the caller's loop goes on with
        // the folder's siblings.
        if (depth > kMaxDepth) {
            out_.error = "폴더가 너무 깊이 들어 있어 일부만 읽었습니다";
            return;
        }
        for (const QJsonValue& value : nodes) {
            const QJsonObject node = value.toObject();
            const QString type = node.value(QStringLiteral("type")).toString();
            const std::string name = text_of(node.value(QStringLiteral("name")), kMaxNameBytes);
            if (type == QLatin1String("url")) {
                out_.bookmarks.push_back(
                    {folder_path_name(folders_, name),
                     text_of(node.value(QStringLiteral("url")), kMaxAddressBytes)});
            } else if (type == QLatin1String("folder")) {
                // Pushed before the recursion and popped after it, so folders_ always holds the
                // path of the folder being walked. A node of any other type is skipped.
                folders_.push_back(name);
                children(node.value(QStringLiteral("children")).toArray(), depth + 1);
                folders_.pop_back();
            }
        }
    }

    std::vector<std::string> folders_;
    BookmarkRead out_;
};

}  // namespace

BookmarkRead read_chromium_bookmarks(const QByteArray& bytes) {
    if (static_cast<std::size_t>(bytes.size()) > kMaxBookmarkFileBytes)
        return {{}, "파일이 너무 큽니다 (64 MB 초과)"};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject roots = document.object().value(QStringLiteral("roots")).toObject();
    if (error.error != QJsonParseError::NoError || roots.isEmpty())
        return {{}, "Chromium 북마크 파일을 읽을 수 없습니다"};
    return ChromiumReader().run(roots);
}

BookmarkRead read_browser_bookmarks(const std::filesystem::path& file,
                                    const std::filesystem::path& scratch) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return {{}, "파일을 열 수 없습니다"};
    // peek leaves the read position at the start, so readAll below still gets the whole file.
    const QByteArray head = in.peek(16);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3"))) {
        in.close();
        return read_places_bookmarks(file, scratch);
    }
    if (in.size() > static_cast<qint64>(kMaxBookmarkFileBytes))
        return {{}, "파일이 너무 큽니다 (64 MB 초과)"};
    const QByteArray bytes = in.readAll();
    if (bytes.trimmed().startsWith('{')) return read_chromium_bookmarks(bytes);
    return read_netscape_bookmarks(std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace presslane
