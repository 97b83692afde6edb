#pragma once

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace presslane {

class Dialogs;
class FeedService;

// What the main window brings in from other programs and hands out to them: the followed feeds
// as an OPML list, the bookmarks from a browser's profile or file and to a Netscape bookmark
// file. Each asks for its file (or profile), reads or writes it whole and says in a message what
// came of it; nothing is changed unless a file was read. Imported feeds are followed as the
// board's follow does, imported bookmarks added to "bookmark.res" as the bookmarks window adds
// them.
class ExchangeDesk {
public:
    struct Context {
        QWidget* window;               // the parent of its file windows and messages
        std::filesystem::path folder;  // the record folder
        FeedService& feeds;
        Dialogs& dialogs;
        // The bookmarks changed: the address box's list is read again.
        std::function<void()> bookmarks_changed;
    };

    explicit ExchangeDesk(Context context);

    void import_feeds();
    void export_feeds();
    void import_bookmarks();
    void export_bookmarks();

    // The steps behind the windows, for a file already chosen; each returns what its message
    // says.
    std::string import_feeds_from(const std::filesystem::path& file);
    std::string export_feeds_to(const std::filesystem::path& file);
    std::string import_bookmarks_from(const std::filesystem::path& file);
    std::string export_bookmarks_to(const std::filesystem::path& file);

private:
    Context context_;
};

}  // namespace presslane
