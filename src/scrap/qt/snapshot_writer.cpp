/*
 * Keeps a scrap's page in the background. keep counts the job as pending, asks the article reader
 * for the page's readable text and stores it if found. It then has the engine save the page as
 * MHTML to a scratch path. It watches the profile for that save's download, and finish either
 * publishes the scratch file or removes it. A helper QObject, watch, owns every connection and
 * timer of one keep. A shared done flag lets only the first of three endings reach finish: the
 * download finishing, the download timing out, or no matching download arriving at all. Each keep
 * that gets past its checks raises pending_ once, and its finish lowers it once.
 */
#include "scrap/qt/snapshot_writer.h"

#include <memory>
#include <system_error>

#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "browse/qt/readability.h"

namespace presslane {

namespace {

// One minute for the engine's save to finish before it is cancelled.
constexpr int kSaveTimeoutMs = 60000;

}  // namespace

SnapshotWriter::SnapshotWriter(const std::filesystem::path& app_folder,
                               std::function<void(const std::string&)> report, QObject* parent)
    : QObject(parent), keep_(app_folder), report_(std::move(report)) {}

void SnapshotWriter::keep(QWebEnginePage* page, const ScrapRow& row) {
    std::error_code ec;
    std::filesystem::create_directories(keep_.folder(), ec);
    // A missing page or a folder that cannot be created is reported at once and never counted as
    // pending.
    if (!page || ec) {
        if (report_) report_(kFailedText);
        return;
    }
    ++pending_;
    if (on_pending_changed) on_pending_changed();

    // The readable text is a help for search and reading; a page without one is still kept.
    read_article(page, [this, row](bool found, const ReadableArticle& article) {
        if (found) keep_.write_text(row, article.title, article.text);
    });

    const std::filesystem::path scratch = keep_.snapshot_scratch_path(row);
    const QString scratch_path = QString::fromStdString(scratch.string());
    // Deleting watch later drops the profile connection and the timers below, since Qt ties each
    // of them to watch as its context object.
    auto* watch = new QObject(this);
    auto done = std::make_shared<bool>(false);
    auto end = [this, row, watch, done](bool whole) {
        // The first ending wins; later ones, such as the 61-second timer after a finished
        // download, return here.
        if (*done) return;
        *done = true;
        watch->deleteLater();
        finish(row, whole);
    };
    // The engine hands the save out as a download of the page's profile, already accepted.
    connect(page->profile(), &QWebEngineProfile::downloadRequested, watch,
            [scratch_path, end, watch](QWebEngineDownloadRequest* download) {
                // The profile may hand out other downloads too; only a save-page download going to
                // this keep's scratch path is taken.
                if (!download->isSavePageDownload() ||
                    QDir(download->downloadDirectory()).filePath(download->downloadFileName()) !=
                        scratch_path) {
                    return;
                }
                // accept is called only while the request is still pending; one already accepted
                // is left as it is.
                if (download->state() == QWebEngineDownloadRequest::DownloadRequested) {
                    download->accept();
                }
                // end is told the save was whole only when the finished download is in the
                // completed state; cancelled or interrupted saves count as failures.
                connect(download, &QWebEngineDownloadRequest::isFinishedChanged, watch,
                        [download, end] {
                            if (!download->isFinished()) return;
                            end(download->state() == QWebEngineDownloadRequest::DownloadCompleted);
                        });
                // The QPointer guards against the download object being gone when the minute is
                // up; end(false) runs either way.
                QTimer::singleShot(kSaveTimeoutMs, watch,
                                   [download = QPointer<QWebEngineDownloadRequest>(download), end] {
                                       if (download) download->cancel();
                                       end(false);
                                   });
            });
    // One second later than the download's own timeout: this ends a keep whose save never produced
    // a matching download.
    QTimer::singleShot(kSaveTimeoutMs + 1000, watch, [end] { end(false); });
    // Called after the watch is connected, so a download requested straight away is not missed.
    page->save(scratch_path, QWebEngineDownloadRequest::MimeHtmlSaveFormat);
}

void SnapshotWriter::finish(const ScrapRow& row, bool whole) {
    // publish_snapshot is tried only for a whole save. A partial save or a failed publish removes
    // the scratch file and reports the failure text.
    if (!whole || !keep_.publish_snapshot(row)) {
        std::error_code ec;
        std::filesystem::remove(keep_.snapshot_scratch_path(row), ec);
        if (report_) report_(kFailedText);
    }
    // Lowered exactly once per counted keep, because end lets only its first call through.
    --pending_;
    if (on_pending_changed) on_pending_changed();
}

}  // namespace presslane
