#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <QObject>

#include "browse/downloads.h"

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

namespace presslane {

// Saves every file a page of the profile offers into the desktop's downloads folder, under a
// name no existing file has, and tells its progress and its end. A saved file is never opened.
// A download counts as the user's when a click or Enter reached its page shortly before it;
// a page gets one other download per load, and further ones are dropped with a line of status.
class DownloadSaver : public QObject {
    Q_OBJECT

public:
    // status: shows a line of text to the user (the status bar); `outcome` is set for the end of
    // a download (saved, failed, refused), which a person must hear, and clear for its progress.
    DownloadSaver(QWebEngineProfile* profile,
                  std::function<void(const std::string& text, bool outcome)> status,
                  QObject* parent);

private:
    void save(QWebEngineDownloadRequest* download);
    void watch_loads(QWebEnginePage* page);

    std::function<void(const std::string& text, bool outcome)> status_;
    // The files being saved: the engine creates a file only some time after it was accepted.
    std::set<std::filesystem::path> saving_;
    UnrequestedDownloads unrequested_;
    std::set<const void*> watched_pages_;
};

}  // namespace presslane
