#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QFrame>
#include <QTimer>

#include "headlines/headline_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace presslane {

class SpokenNotice;

class FeedService;
class HeadlineTableModel;

// The headline board: every followed paper's headlines newest first, or one paper's, each with
// its paper, time and title, the unread ones bold. Enter or a double click opens a headline and
// marks it read; "모두 읽음" marks the paper shown (or all) read. The search box (Ctrl+F) lists the
// stored headlines with its words instead, best matches first, within the paper chosen; Esc
// empties it. The watched words are edited on one line; a headline that has one shows it beside
// its title. Papers whose feed failed say why above the list. The settings of the refresh sit
// below it. Every control is reachable by Tab and named for a screen reader.
class HeadlineBoardPane : public QFrame {
    Q_OBJECT
public:
    HeadlineBoardPane(FeedService& service, std::filesystem::path record_folder,
                      QWidget* parent = nullptr);

    // Reads the list, the papers and their troubles again (once, when several changes come at
    // once) and puts the keyboard in the list.
    void open_board();
    QTreeView& list() { return *list_; }
    QLineEdit& search_box() { return *search_; }
    const HeadlineSettings& settings() const { return settings_; }
    const std::vector<std::string>& watched_words() const { return watched_; }
    // Lists the headlines with these words (the search box's language: "국회, 반도체" is either)
    // in every paper, and puts the keyboard in the list.
    void search_for(const std::string& words);
    // The search box takes the keyboard with its text selected.
    void focus_search();

    // An article to show in the main browser (an http or https address).
    std::function<void(const std::string& address)> on_open;
    // The board is to close (its close button or Esc).
    std::function<void()> on_close;
    // The follow menu of the page in the main browser, under this button.
    std::function<void(QWidget* anchor)> on_follow_menu;
    // The followed feeds are to come from, or go to, an OPML file.
    std::function<void()> on_import;
    std::function<void()> on_export;
    // The settings changed and were saved.
    std::function<void(const HeadlineSettings&)> on_settings;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void reload();
    void reload_papers();
    void reload_list();
    void show_troubles();
    void open_row(int row);
    void mark_all_read();
    void unfollow_paper();
    void save_settings();
    void save_watched();
    std::string searched() const;
    std::string chosen_feed() const;
    // Speaks the board's summary and its papers' failures, as a screen reader hears a notice.
    void speak_state();

    FeedService& service_;
    std::filesystem::path folder_;
    HeadlineSettings settings_;
    HeadlineTableModel* model_;
    QComboBox* papers_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLineEdit* watch_ = nullptr;
    std::vector<std::string> watched_;
    QPushButton* all_read_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* follow_ = nullptr;
    QPushButton* unfollow_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* troubles_ = nullptr;
    QTreeView* list_ = nullptr;
    QLabel* summary_ = nullptr;
    SpokenNotice* notice_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    QSpinBox* days_ = nullptr;
    QCheckBox* notices_ = nullptr;
    // Changes of the store arrive in bursts during a refresh: the board reads them once after.
    QTimer reload_later_;
    // The list follows the search box's words once typing pauses.
    QTimer search_later_;
    // A change the board made itself and already shows.
    bool own_change_ = false;
    bool stale_ = true;
};

}  // namespace presslane
