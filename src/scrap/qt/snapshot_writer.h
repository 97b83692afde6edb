#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <QObject>

#include "scrap/scrap_keep.h"

class QWebEnginePage;

namespace presslane {

// Keeps a scrap's page in the background: the engine's MHTML snapshot of the page as shown,
// written to a scratch file and renamed into place when whole, and the article's title and text
// as the article reader finds them. Nothing waits for it on the UI thread; a page that goes
// away, a save that fails or one that takes longer than a minute leaves no snapshot and the
// failure text is reported.
class SnapshotWriter : public QObject {
    Q_OBJECT
public:
    SnapshotWriter(const std::filesystem::path& app_folder,
                   std::function<void(const std::string&)> report, QObject* parent = nullptr);

    void keep(QWebEnginePage* page, const ScrapRow& row);
    // Snapshots still being written.
    int pending() const { return pending_; }
    // Called when pending() changes.
    std::function<void()> on_pending_changed;

    static constexpr const char* kFailedText =
        "스크랩은 저장했지만 기사 페이지는 보관하지 못했습니다";
    static constexpr const char* kWritingText = "기사 보관 중…";

private:
    void finish(const ScrapRow& row, bool whole);

    ScrapKeep keep_;
    std::function<void(const std::string&)> report_;
    int pending_ = 0;
};

}  // namespace presslane
