#include "browse/qt/download_saver.h"

#include <system_error>

#include <QDir>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "browse/qt/web_page.h"

namespace presslane {
namespace {

// A download that follows a click or a key within this time is the user's: the engine asks for it
// well within a second of the click, even for a link whose server answers slowly.
constexpr qint64 kUserInputMs = 5000;

}  // namespace

DownloadSaver::DownloadSaver(QWebEngineProfile* profile,
                             std::function<void(const std::string&, bool)> status, QObject* parent)
    : QObject(parent), status_(std::move(status)) {
    connect(profile, &QWebEngineProfile::downloadRequested, this, &DownloadSaver::save);
}

void DownloadSaver::watch_loads(QWebEnginePage* page) {
    if (!page || !watched_pages_.insert(page).second) return;
    // A new document: not a navigation that turned into a download, which ends without one.
    connect(page, &QWebEnginePage::loadFinished, this, [this, page](bool ok) {
        if (ok) unrequested_.page_loaded(page);
    });
    connect(page, &QObject::destroyed, this, [this, page] {
        watched_pages_.erase(page);
        unrequested_.page_loaded(page);
    });
}

void DownloadSaver::save(QWebEngineDownloadRequest* download) {
    // A page the program saves itself (a scrap's snapshot) is no download of the user's.
    if (download->isSavePageDownload()) return;
    if (download->state() != QWebEngineDownloadRequest::DownloadRequested) return;
    // The engine's own name is already made unique in its own way ("report(1).pdf"); the name
    // the page suggests is the one to start from.
    const std::string offered = download->suggestedFileName().toStdString();
    QWebEnginePage* page = download->page();
    watch_loads(page);
    auto* web_page = qobject_cast<WebPage*>(page);
    const bool requested = web_page && web_page->take_user_input(kUserInputMs);
    if (!unrequested_.admit(page, requested)) {
        // Not accepted: the engine cancels it and writes nothing.
        status_(download_blocked_text(download_file_name(offered)), true);
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Without a folder to save into, the engine's own cancel stands: nothing is written.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        status_(download_failed_text(download_file_name(offered)), true);
        return;
    }
    std::error_code error;
    const std::optional<std::filesystem::path> free =
        free_download_path(std::filesystem::path(folder.toStdU16String()), offered, saving_, error);
    if (!free) {
        status_(download_failed_text(download_file_name(offered)), true);
        return;
    }
    const std::filesystem::path target = *free;
    const std::u8string name8 = target.filename().u8string();
    const std::string name(name8.begin(), name8.end());
    download->setDownloadDirectory(folder);
    download->setDownloadFileName(QString::fromStdString(name));

    connect(
        download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, download, name] {
            status_(download_progress_text(name, download->receivedBytes(), download->totalBytes()),
                    false);
        });
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
            [this, download, name, target] {
                if (!download->isFinished()) return;
                // The name is no longer held: a finished file stands for itself, a failed one is
                // gone.
                saving_.erase(target);
                status_(download->state() == QWebEngineDownloadRequest::DownloadCompleted
                            ? download_done_text(name)
                            : download_failed_text(name),
                        true);
            });
    saving_.insert(target);
    download->accept();
}

}  // namespace presslane
