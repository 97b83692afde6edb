#include "scrap/scrap_controller.h"

#include "common/clock.h"
#include "common/dialogs.h"

namespace presslane {

ScrapController::ScrapController(Controls<ScrapControl> controls, ArticleSource source,
                                 Dialogs& dialogs, const Clock& clock,
                                 const std::filesystem::path& app_folder,
                                 std::function<void()> close)
    : controls_(controls),
      source_(std::move(source)),
      dialogs_(dialogs),
      clock_(clock),
      file_(app_folder),
      close_(std::move(close)) {}

void ScrapController::load() {
    controls_[ScrapControl::AddressBox].set_caption(source_.article_address());
    controls_[ScrapControl::TitleBox].set_caption("");
}

void ScrapController::save() {
    const std::string title = controls_[ScrapControl::TitleBox].caption();
    if (title.empty()) {
        dialogs_.message("제목을 넣어주십시요", "Input Title");
        return;
    }
    if (controls_[ScrapControl::AddressBox].caption().empty()) {
        dialogs_.message("사이트 주소가 빠졌습니다", "Input Url");
        return;
    }
    // The box only has to be filled: what is kept is the page the browser really shows.
    const ScrapRow row{clock_.date_text(), title, source_.active_address()};
    if (!file_.append(row)) {
        // The dialog stays open with the title, so nothing typed is lost.
        dialogs_.message(kSaveFailedText, kFileErrorTitle);
        return;
    }
    if (on_saved_) on_saved_(row);
    dialogs_.message("스크랩북에 저장하였습니다", "saved");
    if (close_) close_();
}

void ScrapController::cancel() {
    if (close_) close_();
}

void ScrapController::box_key_press(int key_ascii) {
    if (key_ascii == 13) save();
}

}  // namespace presslane
