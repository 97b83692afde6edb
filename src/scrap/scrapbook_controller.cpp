#include "scrap/scrapbook_controller.h"

#include <algorithm>

#include "browse/browser.h"
#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/sliced_pump.h"
#include "scrap/list_view.h"

namespace presslane {

ScrapbookController::ScrapbookController(ListView& list, Browser& preview, Dialogs& dialogs,
                                         EventPump& pump, const std::filesystem::path& app_folder)
    : list_(list),
      preview_(preview),
      dialogs_(dialogs),
      pump_(pump),
      file_(app_folder),
      keep_(app_folder) {
    keep_.sweep_scratch();
}

void ScrapbookController::read_again() {
    pump_.process_pending();
    const unsigned mine = ++reload_count_;
    searched_ = false;
    list_.clear();
    // Events run once a slice rather than before every row (see SlicedPump); rows gathered in a
    // slice go into the list in one step just before the events run.
    SlicedPump slices(pump_);
    std::vector<ScrapRow> batch;
    for (ScrapRow& row : file_.read()) {
        if (slices.due()) {
            list_.add_rows(batch);
            batch.clear();
            slices.run();
            if (reload_count_ != mine) return;
        }
        batch.push_back(std::move(row));
    }
    list_.add_rows(batch);
    if (list_.count() > 0) open_live(list_.row(0));
}

void ScrapbookController::delete_selected() {
    pump_.process_pending();
    const int index = list_.selected();
    const ScrapRow chosen = index >= 0 ? list_.row(index) : ScrapRow{};
    if (!dialogs_.ask_yes_no(
            "선택한 스크랩 기사를 삭제하시겠습니까?\r\n\r\n▒ 삭제될기사 : " + chosen.title,
            "기사삭제")) {
        return;
    }
    // The question let events run: the row must still be the one the user was asked about.
    const int now = list_.selected();
    if (chosen.address.empty() || now < 0 || !(list_.row(now) == chosen)) {
        dialogs_.message("삭제할 기사를 선택하지 않으셨습니다", "삭제실패");
        return;
    }
    // The list is not the file: scraps saved since it was shown, and rows it has not reached yet
    // while it loads, are only in the file. Only the chosen line leaves the file.
    if (file_.remove_row(chosen)) {
        list_.remove_row(now);
        // The line is gone, so its kept page is only a left-over now, unless a like line (same
        // date, title and address) still names the same entry; its removal failing changes
        // nothing the user sees.
        const std::vector<ScrapRow> rest = file_.read();
        if (std::find(rest.begin(), rest.end(), chosen) == rest.end()) keep_.remove(chosen);
    } else {
        dialogs_.message(kDeleteFailedText, kFileErrorTitle);
    }
    read_again();
}

void ScrapbookController::show_backup_notice() {
    dialogs_.message("스크랩 메일발송기능은 다음 버전에서 제공됩니다", "죄송합니다");
}

void ScrapbookController::delete_all() {
    pump_.process_pending();
    if (!dialogs_.ask_yes_no(" 스크랩북에 저장된 모든 기사들을 삭제하시겠습니까?", "기사삭제")) {
        return;
    }
    if (file_.remove()) {
        keep_.remove_all();
        dialogs_.message("기사를 모두 삭제하였습니다", "성공");
    } else {
        dialogs_.message(kDeleteFailedText, kFileErrorTitle);
    }
    read_again();
}

void ScrapbookController::open_selected() {
    const int index = list_.selected();
    if (index >= 0) open_live(list_.row(index));
}

void ScrapbookController::open_live(const ScrapRow& row) {
    opened_ = row;
    preview_.navigate(row.address);
}

void ScrapbookController::search(const std::string& words) {
    if (words.find_first_not_of(" \t") == std::string::npos || !kept_.search) {
        read_again();
        return;
    }
    // A reload still filling the list gives way to the search.
    ++reload_count_;
    searched_ = true;
    list_.clear();
    list_.add_rows(kept_.search(words));
}

std::vector<ScrapRow> ScrapbookController::book_scraps() const {
    std::vector<ScrapRow> all = file_.read();
    if (!searched_) return all;
    // The search lists its finds best first; the book keeps the scrapbook's order. A scrap
    // listed twice (alike lines) is taken as often as the list shows it.
    std::vector<ScrapRow> listed;
    listed.reserve(static_cast<std::size_t>(list_.count()));
    for (int i = 0; i < list_.count(); ++i) listed.push_back(list_.row(i));
    std::vector<ScrapRow> book;
    for (ScrapRow& row : all) {
        const auto found = std::find(listed.begin(), listed.end(), row);
        if (found == listed.end()) continue;
        listed.erase(found);
        book.push_back(std::move(row));
    }
    return book;
}

void ScrapbookController::open_kept() {
    const int index = list_.selected() >= 0 ? list_.selected() : 0;
    const ScrapRow row = list_.row(index);
    if (row.address.empty() || !keep_.has_snapshot(row) || !kept_.show) {
        dialogs_.message(kNoKeptText, "보관본 보기");
        return;
    }
    opened_ = {};
    kept_.show(keep_.snapshot_path(row));
}

void ScrapbookController::preview_load_failed(const std::string& address) {
    auto bare = [](std::string a) {
        while (!a.empty() && a.back() == '/') a.pop_back();
        return a;
    };
    if (opened_.address.empty() || bare(address) != bare(opened_.address)) return;
    const ScrapRow row = opened_;
    opened_ = {};
    if (keep_.has_snapshot(row) && kept_.show) kept_.show(keep_.snapshot_path(row));
}

}  // namespace presslane
