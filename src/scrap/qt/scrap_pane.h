#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QObject>

#include "scrap/qt/tree_list_view.h"
#include "scrap/scrapbook_controller.h"

class QFrame;
class QWebEnginePage;
class QLabel;
class QTreeWidget;

namespace presslane {

class Browser;
class Dialogs;
class EventPump;
class ScrapIndex;
class SnapshotWriter;
class WebBrowser;

// The scrapbook pane of the main window on Qt: sets up ScrapList as the three-column scrap list,
// puts the buttons ReadAgainButton to DeleteAllButton into ScrapbookPane and forwards their clicks
// and the list's double-click to its ScrapbookController.
class ScrapPane : public QObject {
    Q_OBJECT
public:
    ScrapPane(QFrame* frame9, QTreeWidget* list_view1, Browser& preview, Dialogs& dialogs,
              EventPump& pump, const std::filesystem::path& app_folder);

    ~ScrapPane() override;

    ScrapbookController& controller() { return scrapbook_; }

    // What is kept of each scrap: puts the search box, the "보관본 보기" button and the note of
    // snapshots still being written into ScrapbookPane, shows kept pages in the preview and falls
    // back to them when a scrap's page fails to load. report shows the writer's failures.
    void keep_pages(WebBrowser* preview, std::function<void(const std::string&)> report);
    // Keeps the page of a scrap just saved; in the background.
    void keep(QWebEnginePage* page, const ScrapRow& row);

signals:
    // The reader asked for the scrapbook as a book ("스크랩북 내보내기…").
    void exportRequested();

private:
    TreeListView list_;
    ScrapbookController scrapbook_;
    std::filesystem::path folder_;
    QFrame* frame9_;
    std::unique_ptr<ScrapIndex> index_;
    SnapshotWriter* writer_ = nullptr;  // owned by this pane
    QLabel* writing_ = nullptr;         // owned by ScrapbookPane
};

}  // namespace presslane
