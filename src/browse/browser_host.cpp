/*
 * Connects the main window's browsers to its controls and settings file. The toolbar, address box
 * and article-tool handlers act on the main browser or on the scrapbook preview. Load events keep
 * the caption, progress bar and status label up to date, and the start page is read from or
 * written to the settings file in the application folder. The handlers share one piece of state,
 * scrap_view_: show_scrapbook sets it, the other pane handlers clear it, and active_browser reads
 * it so back, forward, print and the key commands act on the browser being shown. Handlers that
 * pump events can be interleaved with other handlers.
 */
#include "browse/browser_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/dialogs.h"
#include "common/event_pump.h"
#include "common/bookmark.h"
#include "common/record_file.h"
#include "common/record_files.h"
#include "common/settings_record.h"

namespace presslane {
namespace {

// Erase-remove drops every NUL anywhere in the text, not only trailing ones, so "a\0b" becomes
// "ab"; the start page passes through here before it is navigated or returned.
std::string without_nul(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
    return s;
}

}  // namespace

// The division is done in double and the result narrowed to float; a maximum of zero or below
// gives 0 %, which yields nothing, so the label keeps its text. Example: 33 of 200 gives 16.5,
// which rounds half to even to "16 /100 %".
std::optional<std::string> progress_text(int progress, int progress_max) {
    const float percent =
        progress_max <= 0
            ? 0.0f
            : static_cast<float>(static_cast<double>(progress) / progress_max * 100.0);
    // Anything at or above 100 % counts as finished, including a progress above its maximum, such
    // as 150 of 100.
    if (percent >= 100.0f) return std::string("완료");
    // Only a positive percentage gets a number; 0 and the -1 of a finished load give nothing. A
    // tiny share still shows: 1 of 1000 is 0.1 %, which rounds to "0 /100 %".
    if (percent > 0.0f) {
        // nearbyint rounds in the default mode, to nearest with halves to even.
        return std::to_string(static_cast<long>(std::nearbyint(percent))) + " /100 %";
    }
    return std::nullopt;
}

// The text is lowercased byte by byte through unsigned char, so non-ASCII bytes such as UTF-8
// Hangul reach tolower in range. Both needles are then plain substring searches, so the "orvale"
// match can fall anywhere in the address.
bool is_collected_page(const std::string& address) {
    std::string lower = address;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The all-newspapers pages on the product server are collected pages wherever it is hosted.
    return lower.find("orvale") != std::string::npos ||
           lower.find("/soft/lane_desk/radio_guide/all_newspaper") != std::string::npos;
}

// Every collaborator except the folder path and the addresses is held by reference, so the
// browsers, controls, dialogs, pump, window, popups and articles must all outlive this host.
BrowserHost::BrowserHost(Browsers browsers, const MainControls& controls, ProgressBar& progress,
                         Dialogs& dialogs, EventPump& pump, std::filesystem::path app_folder,
                         Addresses addresses, Window& window, Popups& popups, Articles& articles)
    : browsers_(browsers),
      controls_(controls),
      progress_(progress),
      dialogs_(dialogs),
      pump_(pump),
      folder_(std::move(app_folder)),
      addresses_(std::move(addresses)),
      window_(window),
      popups_(popups),
      articles_(articles) {}

// The settings file is read again on every call, so a start page just stored by set_start_page is
// the one show_start_page opens.
std::string BrowserHost::configured_start_page() const {
    return without_nul(SettingsFile(folder_).read().start_page);
}

void BrowserHost::set_visible(MainControl control, bool visible) {
    controls_[control].set_visible(visible);
}

// The chosen pane is shown first, then each other member of kPanes is hidden.
void BrowserHost::show_pane(MainControl pane) {
    set_visible(pane, true);
    for (MainControl p : kPanes) {
        if (p != pane) set_visible(p, false);
    }
}

// The scrapbook preview is active only while scrap_view_ is set, that is after show_scrapbook and
// before any other pane handler or pick_bookmark.
Browser& BrowserHost::active_browser() {
    return scrap_view_ ? browsers_.scrap_preview : browsers_.main_browser;
}

// For version "4.47", domain "d" and title "T", the caption reads "프레스레인 v4.47 [d] ::: T". The
// title always comes from the main browser, even while the scrapbook preview is active.
std::string BrowserHost::caption() const {
    return "프레스레인 v" + addresses_.version + " [" + addresses_.domain +
           "] ::: " + browsers_.main_browser.location_name();
}

// Pending window events run before the settings file is touched. The record starts as the default
// start page with flag "0"; an existing file replaces it, and a missing file is written with that
// default. The main browser then opens the start page, the hidden browser hits the visit counter,
// and the popup state is taken from the same record.
void BrowserHost::load_start_page() {
    pump_.process_pending();
    const SettingsFile settings(folder_);
    SettingsRecord record{addresses_.default_start_page, "0"};
    // A first start on a full disk or a read-only folder still opens the default page.
    if (settings.exists()) {
        record = settings.read();
    } else {
        settings.write(record);
    }
    // NULs are stripped here, as in configured_start_page, before the address reaches navigate.
    browsers_.main_browser.navigate(without_nul(record.start_page));
    browsers_.popup_sink.navigate(addresses_.visit_counter);
    popups_.set_from_settings(record);
}

// Each progress event first lets pending window events run, then refreshes the caption so it
// follows the page title while the page loads.
void BrowserHost::page_progress(int progress, int progress_max) {
    pump_.process_pending();
    controls_[MainControl::MainWindow].set_caption(caption());
    // The bar keeps its state for values it rejects (a maximum of 0, the -1 of a finished load).
    progress_.set_max(progress_max);
    progress_.set_value(progress);
    // When progress_text gives nothing (a zero or negative percentage, including the -1 of a
    // finished load), StatusLabel keeps its last text, such as "완료".
    if (const auto text = progress_text(progress, progress_max)) {
        controls_[MainControl::StatusLabel].set_caption(*text);
    }
}

// Between two progress events the caption follows the title too: a page may retitle itself after
// its load, and the engine does not report the progress of every load it commits.
void BrowserHost::title_change() { controls_[MainControl::MainWindow].set_caption(caption()); }

// Silent mode is set again before every navigation, including those of frames, so script-error
// dialogs stay off for every page the main browser opens.
void BrowserHost::before_navigate() { browsers_.main_browser.set_silent(true); }

void BrowserHost::document_complete() { pump_.process_pending(); }

void BrowserHost::page_mouse_over() { window_.install_menu(); }

// The typed text is passed on unchanged; resolving it (a missing scheme, an empty entry) is the
// browser's job.
void BrowserHost::enter_address(const std::string& typed) {
    browsers_.main_browser.navigate(typed);
}

// The view switches to the main browser under the newspapers pane before the lookup, whatever pane
// was shown.
void BrowserHost::pick_bookmark(const std::string& title) {
    scrap_view_ = false;
    set_visible(MainControl::ScrapPreview, false);
    set_visible(MainControl::ScrapList, false);
    set_visible(MainControl::MainBrowser, true);
    show_pane(MainControl::NewspapersPane);
    set_visible(MainControl::AddressNoticePicture, false);

    std::string address;
    // The whole bookmarks file is scanned, with pending window events run before each line.
    for (const auto& line : RecordFile(folder_ / record_files::kBookmarks).lines()) {
        pump_.process_pending();
        const Bookmark bookmark = Bookmark::parse(line);
        // The loop never stops early, so the last line with a matching name wins: with two
        // bookmarks titled "A", the second one's address opens.
        if (bookmark.name == title) address = bookmark.address;
    }
    // When no title matches, the address stays empty and the browser accepts it without loading
    // anything.
    browsers_.main_browser.navigate(address);
}

void BrowserHost::go_back() { active_browser().go_back(); }

void BrowserHost::go_forward() { active_browser().go_forward(); }

void BrowserHost::open_bookmarks() { articles_.open_bookmarks(); }

// Clearing scrap_view_ makes the main browser active again for back, forward and print.
void BrowserHost::show_browser_pane(MainControl pane) {
    scrap_view_ = false;
    set_visible(MainControl::ScrapPreview, false);
    set_visible(MainControl::ScrapList, false);
    show_pane(pane);
}

// The main browser is navigated before the pane switch.
void BrowserHost::show_start_page() {
    browsers_.main_browser.navigate(configured_start_page());
    show_browser_pane(MainControl::StartPagePane);
}

void BrowserHost::show_newspapers() { show_browser_pane(MainControl::NewspapersPane); }

void BrowserHost::show_magazines() { show_browser_pane(MainControl::MagazinesPane); }

void BrowserHost::show_working_life() { show_browser_pane(MainControl::WorkingLifePane); }

void BrowserHost::show_entertainment() { show_browser_pane(MainControl::EntertainmentPane); }

// scrap_view_ is set and the preview shown before the scrapbook reloads, so active_browser already
// returns the preview.
void BrowserHost::show_scrapbook() {
    scrap_view_ = true;
    set_visible(MainControl::ScrapPreview, true);
    set_visible(MainControl::ScrapList, true);
    show_pane(MainControl::ScrapbookPane);
    articles_.reload_scrapbook();
}

void BrowserHost::toggle_popups() { popups_.toggle_popups(); }

// Collected pages are refused before the user is asked anything. Only after a Yes are pending
// events run and the record read. The rest of the stored record is kept, and only its start page
// is replaced.
void BrowserHost::set_start_page() {
    if (is_collected_page(browsers_.main_browser.location_url())) {
        dialogs_.message(
            "신문사 모두 보기 페이지는 실시간으로 변하기 때문에 첫페이지로 설정할 수 없습니다",
            "알림");
        return;
    }
    if (!dialogs_.ask_yes_no("현재 페이지를 시작페이지로 설정하시겠습니까?", "시작페이지 설정")) {
        return;
    }
    pump_.process_pending();
    const SettingsFile settings(folder_);
    // The flag stays as stored; without one the new line takes the one a new settings file has.
    SettingsRecord record = settings.read();
    record.start_page = browsers_.main_browser.location_url();
    const std::string address = address_field(record.start_page);
    // When the write fails, the success message is never shown and the stored start page stays as
    // it was.
    if (!settings.write(record)) {
        dialogs_.message(kSaveFailedText, kFileErrorTitle);
        return;
    }
    dialogs_.message("현재 페이지가 시작페이지로 설정되었습니다", address);
}

void BrowserHost::mail_article() { articles_.open_mail(); }

void BrowserHost::scrap_article() { articles_.open_scrap(); }

// The collected-page check reads the main browser's address. The window is maximised first, then
// the active browser opens its preview and then its print dialog. Both are modal, so the print
// dialog appears only after the preview closes.
void BrowserHost::print_article() {
    if (is_collected_page(browsers_.main_browser.location_url())) {
        dialogs_.message("프레스레인가 수집한 신문사 정보는 프린트 할 수 없습니다", "알림");
        return;
    }
    window_.maximise_window();
    Browser& browser = active_browser();
    browser.print_preview();
    browser.print();
}

void BrowserHost::show_media_tip() {
    controls_[MainControl::MediaChannelButton].set_tooltip(
        "▶왼쪽버튼 더블클릭:전체화면 ▶왼쪽 버튼+드래그:화면이동 ▶오른쪽 버튼+전체화면 "
        "선택:정상화면");
}

// The pane is made visible and the menu installed before the pane is anchored to the current bar
// position.
void BrowserHost::open_media_pane() {
    pump_.process_pending();
    set_visible(MainControl::MediaPane, true);
    window_.install_menu();
    window_.anchor_media_pane();
}

void BrowserHost::hide_address_notice() { set_visible(MainControl::AddressNoticePicture, false); }

// The user name is cut at its first NUL and at 100 characters; find gives npos when there is no
// NUL, so the minimum is then 100. For "ab\0\0" and "C:\Windows" the message reads "My Favorite
// Directory Is C:\Documents and settings\ab\Favorites".
void BrowserHost::show_favourites_folder(const std::string& user_name,
                                         const std::string& system_directory) {
    std::string user = user_name.substr(0, std::min<std::size_t>(user_name.find('\0'), 100));
    dialogs_.message("My Favorite Directory Is " + system_directory.substr(0, 3) +
                         "Documents and settings\\" + user + "\\Favorites",
                     "프레스레인");
}

}  // namespace presslane
