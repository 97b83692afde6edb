/*
 * Gives the crash test its file writers and two helpers that read and set a file's contents or
 * absence. Each writer builds the program's real window controller over fakes in a given folder.
 * Its `step(i)` fills fields and calls the controller's own save, apply, close or delete, and its
 * `read()` rebuilds the window and turns what it shows into one string. Apart from the start-up
 * entry writer, which keeps one `XdgAutoStart`, each step and read builds its window afresh, so
 * the file is the only state carried between calls. `writer_kinds` pairs each writer with its
 * file, its starting contents, whether it appends and its list of steps.
 */
#include "crash/record_writers.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "bookmarks/bookmarks_controller.h"
#include "common/cp949.h"
#include "common/dialogs.h"
#include "common/record_file.h"
#include "common/record_files.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_control.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_item_list.h"
#include "fakes/fake_lists.h"
#include "fakes/fake_main_window.h"
#include "fakes/fake_media_player.h"
#include "fakes/fake_platform.h"
#include "mail/load_watch.h"
#include "mail/mail_controller.h"
#include "media/media_settings_controller.h"
#include "scrap/scrap_controller.h"
#include "scrap/scrapbook_controller.h"
#include "settings/settings_controller.h"
#include "settings/linux/xdg_auto_start.h"
#include "shell/main_controller.h"

namespace presslane::crash {
namespace fs = std::filesystem;

// `std::nullopt` means nothing is at the path; the error_code form of `symlink_status` makes a
// failed lookup read as missing instead of throwing. An existing empty file gives an empty string,
// which is a different state from missing.
FileState file_state(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file is removed first, with errors ignored, so a `nullopt` state leaves no file and any
// other state is written into a new file.
void set_file_state(const fs::path& file, const FileState& state) {
    std::error_code ec;
    fs::remove(file, ec);
    if (state) std::ofstream(file, std::ios::binary) << *state;
}

namespace {

// The path holds a space and non-ASCII bytes, and it is what both the settings dialog and the
// start-up entry writer pass on.
constexpr char kProgram[] = "/opt/프레스 레인/lane_desk";

// Every part gets its own "\n", so {"a","b"} gives "a\nb\n" and an empty list gives "", which lets
// two lists be compared as strings.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += p + "\n";
    return out;
}

// The settings dialog over a folder; the start-up entry is the real one, in the folder's
// "autostart".
struct SettingsDialog {
    // Members are built in declaration order, so `window` and every port exist before `dialog`
    // receives them. `load()` runs before a step changes a control or `read()` inspects one, so
    // the controls start from what the files hold.
    SettingsDialog(Writer& w, const fs::path& folder)
        : auto_start(folder / "autostart"),
          dialog(window.controls,
                 SettingsController::Ports{channels, popup_check, auto_start_check, w.dialogs,
                                           w.pump, screen, auto_start, browser, main_window},
                 {"http://home.test/", "http://shop.test/", "http://stand.test/"}, folder, kProgram,
                 [] {}) {
        dialog.load();
    }
    FakeControls<SettingsControl> window;
    FakeItemList channels;
    FakeCheckBox popup_check, auto_start_check;
    FakeScreen screen;
    // A real `XdgAutoStart` rooted in the round's folder, so whatever the dialog does to the
    // start-up entry stays inside that folder.
    XdgAutoStart auto_start;
    FakeBrowser browser;
    FakeControl main_window;
    SettingsController dialog;
};

// The settings dialog's Apply: start page and popup default.
class SettingsWriter : public Writer {
public:
    explicit SettingsWriter(fs::path folder) : folder_(std::move(folder)) {}
    // Only i of 0 or 1 occurs here, since the kind has two steps. Step 0 sets a plain address with
    // the popup on; step 1 sets an address with Hangul, '|', '?' and '&' with the popup off, so
    // the two results always differ.
    void step(std::size_t i) override {
        SettingsDialog d(*this, folder_);
        d.window[SettingsControl::StartPageBox].text =
            i == 0 ? "http://a.test/" : "http://news.example.kr/정치/section?page=2|3&id=9";
        d.popup_check.value = i == 0;
        d.dialog.apply();
    }
    std::string read() override {
        SettingsDialog d(*this, folder_);
        return d.window[SettingsControl::StartPageBox].text +
               (d.popup_check.value ? "|on" : "|off");
    }

private:
    fs::path folder_;
};

// The settings dialog's close: the channel played at start.
class AutoPlayWriter : public Writer {
public:
    explicit AutoPlayWriter(fs::path folder) : folder_(std::move(folder)) {}
    // `unload()`, the dialog's close, is the call that stores the chosen channel; the two steps
    // pick two different names.
    void step(std::size_t i) override {
        SettingsDialog d(*this, folder_);
        d.window[SettingsControl::AutoPlayChoice].text =
            i == 0 ? "KBS 1라디오" : "MBC 표준FM 95.9 서울";
        d.dialog.unload();
    }
    std::string read() override {
        SettingsDialog d(*this, folder_);
        return d.window[SettingsControl::AutoPlayChoice].text;
    }

private:
    fs::path folder_;
};

// The main window over a folder.
struct Desk {
    // As in `SettingsDialog`, the fields `c`, `peers`, `shell` and `screen` are declared before
    // `window`, so they exist when it takes references to them.
    Desk(Writer& w, const fs::path& folder)
        : window(BrowserHost::Browsers{c.wb1, c.wb2, c.wb3}, c.controls, c.catalogue.controls,
                 c.progress, MainController::Ports{w.dialogs, w.pump, w.clock, shell, screen},
                 folder, {"4.47", "www.example.kr", "http://start.test/", "http://count.test/"},
                 peers.peers()) {}
    FakeMainWindowControls c;
    FakeMainWindowPeers peers;
    FakeShell shell;
    FakeScreen screen;
    MainController window;
};

// "Set as start page" on the main window, which keeps the popup field.
class StartPageWriter : public Writer {
public:
    explicit StartPageWriter(fs::path folder) : folder_(std::move(folder)) {}
    // `set_start_page()` takes its address from the first browser's URL, so setting `wb1.url` is
    // what chooses the saved page.
    void step(std::size_t i) override {
        Desk d(*this, folder_);
        d.c.wb1.url = i == 0 ? "http://b.test/" : "http://신문.example.kr/오늘?a=1|2";
        d.window.host().set_start_page();
    }
    // Only the settings file's first line is compared, read with `RecordFile` and not through the
    // main window.
    std::string read() override {
        return RecordFile(folder_ / record_files::kSettings).first_line();
    }

private:
    fs::path folder_;
};

// The first start, which creates the settings file with the default start page.
class FirstStartWriter : public Writer {
public:
    explicit FirstStartWriter(fs::path folder) : folder_(std::move(folder)) {}
    // The file is removed first, as a user would to start afresh, so that every round creates it.
    void step(std::size_t) override {
        // There is one step, so every step is step 0: it removes the file and lets
        // `load_start_page()` create it again.
        RecordFile(folder_ / record_files::kSettings).remove();
        Desk d(*this, folder_);
        d.window.host().load_start_page();
    }
    std::string read() override {
        // The result joins the last address the first browser was sent to with the last entry of
        // `peers.log`, separated by a space.
        Desk d(*this, folder_);
        // Reading a missing file would create it: the reader runs only on a file that is there.
        if (!RecordFile(folder_ / record_files::kSettings).exists()) return "(missing)";
        d.window.host().load_start_page();
        return d.c.wb1.navigations.back() + " " + d.peers.log.back();
    }

private:
    fs::path folder_;
};

// The main window's geometry: saved on closing, forgotten by the settings dialog's reset.
class GeometryWriter : public Writer {
public:
    explicit GeometryWriter(fs::path folder) : folder_(std::move(folder)) {}
    // The kind has three steps. Steps 0 and 1 save two different rectangles through the main
    // window, the second at a negative position. Step 2 goes through the settings dialog's reset
    // instead.
    void step(std::size_t i) override {
        if (i == 2) {
            SettingsDialog(*this, folder_).dialog.reset_window_size();
            return;
        }
        Desk d(*this, folder_);
        FakeControl& form = d.c[MainControl::MainWindow];
        form.x = i == 0 ? 1500 : -60;
        form.y = i == 0 ? 300 : -60;
        form.w = i == 0 ? 15000 : 28920;
        form.h = i == 0 ? 9000 : 15720;
        d.window.save_width();
    }
    // `call_width()` applies whatever geometry is stored to the form, and the result reads for
    // example "1500,300,15000,9000" after step 0.
    std::string read() override {
        Desk d(*this, folder_);
        d.window.call_width();
        const FakeControl& form = d.c[MainControl::MainWindow];
        return std::to_string(form.x) + "," + std::to_string(form.y) + "," +
               std::to_string(form.w) + "," + std::to_string(form.h);
    }

private:
    fs::path folder_;
};

// A load watch that ignores every address and always answers `Idle`.
struct IdleWatch : LoadWatch {
    void watch(const std::string&) override {}
    State state() const override { return State::Idle; }
};

// The article mail window over a folder.
struct MailWindow {
    // `ArticleSource` gets `main` both directly and through a lambda that returns it. `load()`
    // fills the three boxes from the file before a step edits them or `read()` reports them.
    MailWindow(Writer& w, const fs::path& folder)
        : window(
              controls.controls,
              MailController::Ports{own, watch, progress, w.dialogs, w.pump, w.clock},
              ArticleSource{main, [this]() -> const Browser& { return main; }, "http://home.test/"},
              "http://s.test/soft/lane_desk/sendmail.php", folder, [] {}) {
        window.load();
    }
    FakeControls<MailControl> controls;
    FakeBrowser own, main;
    IdleWatch watch;
    FakeProgressBar progress;
    MailController window;
};

// The mail window's close: recipient and sender in "info.res".
class MailInfoWriter : public Writer {
public:
    explicit MailInfoWriter(fs::path folder) : folder_(std::move(folder)) {}
    // `unload()`, the window's close, writes the three boxes. Step 1 puts " | " and Hangul into
    // the sender name, so a field holding '|' has to survive the write and the read.
    void step(std::size_t i) override {
        MailWindow m(*this, folder_);
        m.controls[MailControl::RecipientBox].text = i == 0 ? "to@x.kr" : "editor@news.example.kr";
        m.controls[MailControl::SenderNameBox].text = i == 0 ? "홍 길동" : "김 | 기자";
        m.controls[MailControl::SenderEmailBox].text =
            i == 0 ? "me@y.kr" : "reader.kim@mail.example.kr";
        m.window.unload();
    }
    std::string read() override {
        MailWindow m(*this, folder_);
        return m.controls[MailControl::RecipientBox].text + "|" +
               m.controls[MailControl::SenderNameBox].text + "|" +
               m.controls[MailControl::SenderEmailBox].text;
    }

private:
    fs::path folder_;
};

struct ScrapArticle {
    std::string title, address;
};

// Titles differ for each i and hold " | " and Hangul, which is why `delete_one` compares rows
// against `clean_field(title)` and not against the raw title.
ScrapArticle scrap_article(std::size_t i) {
    return {"오늘의 기사 " + std::to_string(i) + " | 사설",
            "http://news.example.kr/article?id=" + std::to_string(i)};
}

// The scrap dialog and the scrapbook pane over a folder.
class ScrapWriter : public Writer {
public:
    ScrapWriter(fs::path folder, bool appends) : folder_(std::move(folder)), appends_(appends) {}
    // In append mode every step saves a new article i, so no line repeats. In cycle mode, steps
    // 0–2 save three articles, step 3 deletes article 2 and step 4 deletes them all, after which
    // the cycle starts over.
    void step(std::size_t i) override {
        if (appends_) return save(scrap_article(i));
        switch (i) {
            case 0:
            case 1:
            case 2:
                return save(scrap_article(i));
            case 3:
                return delete_one(scrap_article(2).title);
            default:
                return delete_all();
        }
    }
    // Rows come from the scrapbook pane after `read_again()` and are joined as
    // "date|title|address" lines.
    std::string read() override {
        FakeListView list;
        FakeBrowser preview;
        ScrapbookController(list, preview, dialogs, pump, folder_).read_again();
        std::vector<std::string> rows;
        for (const ScrapRow& r : list.rows)
            rows.push_back(r.date + "|" + r.title + "|" + r.address);
        return join(rows);
    }

private:
    // The address comes from the main browser's URL, and the title is set after `load()`, so
    // whatever `load()` left in the title box is replaced before `save()`.
    void save(const ScrapArticle& a) {
        FakeControls<ScrapControl> form;
        FakeBrowser main;
        main.url = a.address;
        ScrapController c(
            form.controls,
            ArticleSource{main, [&]() -> const Browser& { return main; }, "http://home.test/"},
            dialogs, clock, folder_, [] {});
        c.load();
        form[ScrapControl::TitleBox].text = a.title;
        c.save();
    }
    void delete_one(const std::string& title) {
        FakeListView list;
        FakeBrowser preview;
        ScrapbookController book(list, preview, dialogs, pump, folder_);
        book.read_again();
        // The loop does not stop at the first match, so if several rows match, the last one is the
        // row selected.
        for (int r = 0; r < list.count(); ++r)
            if (list.rows[r].title == clean_field(title)) list.sel = r;
        book.delete_selected();
    }
    void delete_all() {
        FakeListView list;
        FakeBrowser preview;
        ScrapbookController(list, preview, dialogs, pump, folder_).delete_all();
    }

    fs::path folder_;
    bool appends_;
};

// The bookmarks window over a folder.
class BookmarksWriter : public Writer {
public:
    BookmarksWriter(fs::path folder, bool appends)
        : folder_(std::move(folder)), appends_(appends) {}
    // Uses the same five-step cycle as the scrap writer: three adds, deleting bookmark 2, then
    // deleting all.
    void step(std::size_t i) override {
        if (appends_) return add(i);
        switch (i) {
            case 0:
            case 1:
            case 2:
                return add(i);
            case 3:
                return delete_one(name(2));
            default:
                return delete_all();
        }
    }
    // `activate()` is what fills `list` from the file before its items are joined.
    std::string read() override {
        Window w(*this, folder_);
        w.window.activate();
        return join(w.list.items);
    }

private:
    struct Window {
        Window(BookmarksWriter& b, const fs::path& folder)
            : window(controls.controls, list, main, b.dialogs, b.pump, folder, {}) {}
        FakeControls<BookmarksControl> controls;
        FakeListBox list;
        FakeBrowser main;
        BookmarksController window;
    };
    static std::string name(std::size_t i) { return "경제 | 신문 " + std::to_string(i); }
    void add(std::size_t i) {
        Window w(*this, folder_);
        w.controls[BookmarksControl::NameBox].text = name(i);
        w.controls[BookmarksControl::AddressBox].text =
            "http://paper.example.kr/?p=" + std::to_string(i);
        w.window.add();
    }
    // A list item starts with the cleaned name followed by a space, so a prefix match finds it.
    // This delete ends with `unload()`, which adding does not do.
    void delete_one(const std::string& bookmark) {
        Window w(*this, folder_);
        w.window.activate();
        const std::string shown = clean_field(bookmark);
        for (int r = 0; r < w.list.count(); ++r)
            if (w.list.items[r].starts_with(shown + " ")) w.list.sel = r;
        w.window.delete_selected();
        w.window.unload();
    }
    void delete_all() {
        Window w(*this, folder_);
        w.window.delete_all();
        w.window.unload();
    }

    fs::path folder_;
    bool appends_;
};

// The media settings window over a folder: the user's channel book.
class ChannelWriter : public Writer {
public:
    ChannelWriter(fs::path folder, bool appends) : folder_(std::move(folder)), appends_(appends) {}
    // In cycle mode the kind has four steps: it adds channels 0 and 1, then removes 1 and then 0,
    // in reverse order.
    void step(std::size_t i) override {
        if (appends_) return add(i);
        switch (i) {
            case 0:
            case 1:
                return add(i);
            case 2:
                return remove(name(1));
            default:
                return remove(name(0));
        }
    }
    // `list_channels()` fills `items.entries`, which are joined one line per channel.
    std::string read() override {
        Window w(*this, folder_);
        w.window.list_channels();
        return join(w.items.entries);
    }

private:
    struct Window {
        Window(ChannelWriter& c, const fs::path& folder)
            : window(controls.controls,
                     {c.dialogs, c.pump, c.clock, items, upper_board, lower_board, main, player,
                      media_pane, status_label, screen},
                     folder, {"about:ready", "http://srv/b1", "http://srv/b2", "http://portal/"}) {}
        FakeControls<MediaSettingsControl> controls;
        FakeItemList items;
        FakeBrowser upper_board, lower_board, main;
        FakeMediaPlayer player;
        FakeControl media_pane, status_label;
        FakeScreen screen;
        MediaSettingsController window;
    };
    static std::string name(std::size_t i) { return "라디오 " + std::to_string(i) + " FM"; }
    void add(std::size_t i) {
        Window w(*this, folder_);
        w.controls[MediaSettingsControl::NameBox].text = name(i);
        w.controls[MediaSettingsControl::AddressBox].text =
            "mms://radio.example.kr/live" + std::to_string(i) + "?q=a|b";
        w.window.add();
    }
    // The channel to delete is chosen by writing its name into the channel choice box before
    // `delete_channel()`.
    void remove(const std::string& channel) {
        Window w(*this, folder_);
        w.controls[MediaSettingsControl::ChannelChoice].text = channel;
        w.window.delete_channel();
    }

    fs::path folder_;
    bool appends_;
};

// The start-up entry, as the settings dialog's check box sets and clears it.
class AutoStartWriter : public Writer {
public:
    // Unlike the other writers, one entry object lives as long as the writer, rooted at
    // folder/autostart.
    explicit AutoStartWriter(fs::path folder) : entry_(folder / "autostart") {}
    // Steps 0 and 1 register two different program paths under the same value name; step 2
    // unregisters it.
    void step(std::size_t i) override {
        if (i == 2) return entry_.unregister_program(AutoStart::kValueName);
        entry_.register_program(AutoStart::kValueName,
                                i == 0 ? kProgram : "/usr/local/lib/presslane/lane_desk");
    }
    std::string read() override { return entry_.ReadKey(AutoStart::kValuePath); }

private:
    XdgAutoStart entry_;
};

// `args` are captured by value, so each call of the factory builds a new W; for example
// `maker<ScrapWriter>(false)` yields `ScrapWriter(folder, false)`.
template <typename W, typename... Args>
std::function<std::unique_ptr<Writer>(const fs::path&)> maker(Args... args) {
    return [=](const fs::path& folder) { return std::make_unique<W>(folder, args...); };
}

}  // namespace

// Each entry gives, in order: a name, the file relative to the round's folder, its starting state
// (`nullopt` for missing), whether the writer appends, the steps with a label and a text each, and
// the factory. Cycling kinds run step n % steps.size(), while appending kinds get n itself. The
// list is built once on the first call.
const std::vector<WriterKind>& writer_kinds() {
    using namespace record_files;
    static const std::vector<WriterKind> kinds = {
        {"settings apply",
         kSettings,
         std::nullopt,
         false,
         {{"apply a", kSaveFailedText}, {"apply b", kSaveFailedText}},
         maker<SettingsWriter>()},
        {"start page",
         kSettings,
         cp949::encode("http://old.test/|1\r\n"),
         false,
         {{"set b", kSaveFailedText}, {"set c", kSaveFailedText}},
         maker<StartPageWriter>()},
        {"first start",
         kSettings,
         std::nullopt,
         false,
         {{"create", nullptr}},
         maker<FirstStartWriter>()},
        {"channel at start",
         kAutoPlayChannel,
         std::nullopt,
         false,
         {{"close a", nullptr}, {"close b", nullptr}},
         maker<AutoPlayWriter>()},
        {"geometry",
         kGeometry,
         std::nullopt,
         false,
         {{"save a", nullptr}, {"save b", nullptr}, {"reset", nullptr}},
         maker<GeometryWriter>()},
        {"info.res",
         kMailInfo,
         std::nullopt,
         false,
         {{"close a", nullptr}, {"close b", nullptr}},
         maker<MailInfoWriter>()},
        {"scrapbook",
         kScrapbook,
         std::nullopt,
         false,
         {{"save 0", kSaveFailedText},
          {"save 1", kSaveFailedText},
          {"save 2", kSaveFailedText},
          {"delete 2", kDeleteFailedText},
          {"delete all", kDeleteFailedText}},
         maker<ScrapWriter>(false)},
        {"scrapbook appends",
         kScrapbook,
         // A last line a hand edit left without its line end.
         cp949::encode("2026-12-01|손으로 고친 기사|http://x.test/"),
         true,
         {{"save", kSaveFailedText}},
         maker<ScrapWriter>(true)},
        {"bookmarks",
         kBookmarks,
         std::nullopt,
         false,
         {{"add 0", kSaveFailedText},
          {"add 1", kSaveFailedText},
          {"add 2", kSaveFailedText},
          {"delete 2 and close", kDeleteFailedText},
          {"delete all", kDeleteFailedText}},
         maker<BookmarksWriter>(false)},
        {"bookmark appends",
         kBookmarks,
         std::nullopt,
         true,
         {{"add", kSaveFailedText}},
         maker<BookmarksWriter>(true)},
        {"channel book",
         kChannels,
         std::nullopt,
         false,
         {{"add 0", kSaveFailedText},
          {"add 1", kSaveFailedText},
          {"delete 1", kDeleteFailedText},
          {"delete 0", kDeleteFailedText}},
         maker<ChannelWriter>(false)},
        {"channel appends",
         kChannels,
         std::nullopt,
         true,
         {{"add", kSaveFailedText}},
         maker<ChannelWriter>(true)},
        {"start-up entry",
         fs::path("autostart") / XdgAutoStart::kEntryFile,
         std::nullopt,
         false,
         {{"register a", nullptr}, {"register b", nullptr}, {"unregister", nullptr}},
         maker<AutoStartWriter>()},
    };
    return kinds;
}

}  // namespace presslane::crash
