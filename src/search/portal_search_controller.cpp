/*
 * Holds the six portal engines' query paths and turns the chosen engine and the typed query into a
 * search address for the main browser. Each activation refills the engine choice. A search matches
 * the choice's caption against the engine names, so a typed name that matches none navigates
 * nowhere. Sites pair with kEngines by index. default_sites zips the endpoint host list with the
 * home-page list and stops at the shorter one.
 */
#include "search/portal_search_controller.h"

#include "browse/browser.h"
#include "common/cp949.h"
#include "common/endpoints.h"
#include "common/event_pump.h"
#include "common/item_list.h"
#include "common/percent_encode.h"
#include "search/placement.h"

namespace presslane {

// Indexes here must line up with sites_, the logo tiles and open_home. Only the Google entry is
// marked EUC-KR, and its suffix asks for that encoding.
const std::array<PortalSearchController::Engine, 6> PortalSearchController::kEngines = {{
    {"네이버", "/search.naver?query=", "", false},
    {"엠파스", "/search/all.html?q=", "", false},
    {"다음", "/cgi-bin/nsp/search.cgi?q=", "", false},
    {"야후", "/bin/search?p=", "", false},
    {"구글", "/search?q=", "&hl=ko&ie=euc-kr&oe=euc-kr&lr=lang_ko", true},
    {"네이트", "/search/srch_allindex.asp?query=", "", false},
}};

std::vector<PortalSearchController::Site> PortalSearchController::default_sites() {
    const std::vector<std::string> hosts = endpoints::portal_search_hosts();
    const std::vector<std::string> homes = endpoints::portal_home_pages();
    std::vector<Site> sites;
    // A shorter list leaves the later engines without a site; query_address and open_home then do
    // nothing for them.
    for (std::size_t i = 0; i < hosts.size() && i < homes.size(); ++i)
        sites.push_back({hosts[i], homes[i]});
    return sites;
}

PortalSearchController::PortalSearchController(Controls<PortalSearchControl> controls,
                                               ItemList& engines, const Control& main_window,
                                               const Control& status_pane, Browser& main_browser,
                                               EventPump& pump, std::function<void()> focus_query,
                                               std::vector<Site> sites)
    : controls_(controls),
      engines_(engines),
      main_window_(main_window),
      status_pane_(status_pane),
      main_browser_(main_browser),
      pump_(pump),
      focus_query_(std::move(focus_query)),
      sites_(std::move(sites)) {}

std::string PortalSearchController::query_address(std::size_t engine,
                                                  const std::string& query) const {
    // An engine with no site yields an empty address, and search skips navigating on empty.
    if (engine >= kEngines.size() || engine >= sites_.size()) return {};
    const Engine& e = kEngines[engine];
    // Encoded, "&", "#" or "+" in the query cannot end it or start another parameter.
    const std::string bytes = e.euc_kr ? cp949::encode(query) : query;
    // The suffix goes after the encoded query, so its fixed parameters are appended as they are.
    return sites_[engine].search_host + e.path_and_key + percent_encode(bytes) + e.suffix;
}

void PortalSearchController::load() {
    place_over_status_bar(controls_[PortalSearchControl::PortalSearchDialog], main_window_,
                          status_pane_, kLeftOffset);
}

void PortalSearchController::activate() {
    pump_.process_pending();
    engines_.clear();
    for (const Engine& e : kEngines) engines_.add_item(e.name);
    // Selection is by caption, not index, because search reads the caption back to find the
    // engine.
    controls_[PortalSearchControl::EngineChoice].set_caption(kEngines[0].name);
    if (focus_query_) focus_query_();
}

void PortalSearchController::search() {
    pump_.process_pending();
    const std::string engine = controls_[PortalSearchControl::EngineChoice].caption();
    // The first engine whose name equals the caption wins and the loop stops; no match leaves the
    // browser untouched.
    for (std::size_t i = 0; i < kEngines.size(); ++i) {
        if (engine != kEngines[i].name) continue;
        const std::string address =
            query_address(i, controls_[PortalSearchControl::QueryBox].caption());
        if (!address.empty()) main_browser_.navigate(address);
        break;
    }
    // The focus returns to the query box whether or not a search ran.
    if (focus_query_) focus_query_();
}

void PortalSearchController::query_key_press(int key_ascii) {
    if (key_ascii == kEnterKey) search();
}

void PortalSearchController::open_home(std::size_t engine) {
    pump_.process_pending();
    // An index past the sites list is ignored.
    if (engine < sites_.size()) main_browser_.navigate(sites_[engine].home_page);
}

}  // namespace presslane
