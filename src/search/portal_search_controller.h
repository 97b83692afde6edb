#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "search/portal_search_controls.h"

namespace presslane {

class Browser;
class Control;
class EventPump;
class ItemList;

// The portal search window: runs the typed query on one of six portal engines in the main
// browser. The engine names are EngineChoice's entries, set through the ItemList.
class PortalSearchController {
public:
    static constexpr const char* kCaption = "프레스레인 포털검색";
    static constexpr int kLeftOffset = 4350;
    static constexpr int kEnterKey = 13;

    struct Engine {
        const char* name;
        const char* path_and_key;
        const char* suffix;
        // The engine reads the query as EUC-KR, as its suffix declares; the others read UTF-8.
        bool euc_kr;
    };
    static const std::array<Engine, 6> kEngines;

    // Where each engine lives, in the order of kEngines.
    struct Site {
        std::string search_host;  // scheme and host, e.g. "https://search.naver.com"
        std::string home_page;
    };
    static std::vector<Site> default_sites();

    // main_window, status_pane: the main window's outer frame and status bar, which the window sits
    // above.
    PortalSearchController(Controls<PortalSearchControl> controls, ItemList& engines,
                           const Control& main_window, const Control& status_pane,
                           Browser& main_browser, EventPump& pump,
                           std::function<void()> focus_query,
                           std::vector<Site> sites = default_sites());

    // The address that runs query on engine (an index into kEngines).
    std::string query_address(std::size_t engine, const std::string& query) const;

    // Places the window above the main window's status bar.
    void load();
    // Lists the engines, selects the first and puts the focus in the query box.
    void activate();
    // 검색: runs the query on the chosen engine.
    void search();
    // A key typed into the query box: Enter searches.
    void query_key_press(int key_ascii);
    // A logo: opens the home page of engine (in the order of kEngines) in the main browser.
    void open_home(std::size_t engine);

private:
    Controls<PortalSearchControl> controls_;
    ItemList& engines_;
    const Control& main_window_;
    const Control& status_pane_;
    Browser& main_browser_;
    EventPump& pump_;
    std::function<void()> focus_query_;
    std::vector<Site> sites_;
};

}  // namespace presslane
