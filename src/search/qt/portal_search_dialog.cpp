/*
 * Builds the portal search window on Qt. A banner, hint and globe run across the top, then a group
 * with the editable engine list, the query box and the search button, then six clickable engine
 * logos over a ribbon. Every widget is registered under its PortalSearchControl name before the
 * PortalSearchController is built over that set. The search button, logo clicks, Enter in the
 * query, the load and each activation are forwarded to the controller.
 */
#include "search/qt/portal_search_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/click_label.h"
#include "common/qt/dialog_enter.h"
#include "search/qt/pictures.h"

namespace presslane {

PortalSearchDialog::PortalSearchDialog(const Control& main_window, const Control& status_pane,
                                       Browser& main_browser, EventPump& pump,
                                       std::vector<PortalSearchController::Site> sites,
                                       QWidget* parent)
    : SearchDialog(PortalSearchController::kCaption, parent) {
    controls_.add(PortalSearchControl::PortalSearchDialog, this);
    auto* banner = controls_.add(PortalSearchControl::BannerPicture, new QLabel);
    banner->setPixmap(magnifier_picture());
    auto* hint =
        controls_.add(PortalSearchControl::HintLabel, new QLabel("검색할 정보를 입력하세요.."));
    auto* globe = controls_.add(PortalSearchControl::GlobePicture, new QLabel);
    globe->setPixmap(globe_picture());
    auto* top = new QHBoxLayout;
    top->addWidget(banner);
    top->addWidget(hint, 1);
    top->addWidget(globe);

    auto* frame = controls_.add(PortalSearchControl::SearchPane, new QGroupBox("검색"));
    auto* grid = new QGridLayout(frame);
    auto* combo = controls_.add(PortalSearchControl::EngineChoice, site_list());
    auto* query = controls_.add(PortalSearchControl::QueryBox, new QLineEdit);
    name_site_list(combo, "검색사이트");
    query->setAccessibleName("검색내용");
    auto* search = controls_.add(PortalSearchControl::SearchButton, new QPushButton("검색"));
    grid->addWidget(controls_.add(PortalSearchControl::EngineLabel, new QLabel("검색사이트")), 0,
                    0);
    grid->addWidget(combo, 0, 1);
    grid->addWidget(controls_.add(PortalSearchControl::QueryLabel, new QLabel("검색내용")), 1, 0);
    grid->addWidget(query, 1, 1);
    grid->addWidget(search, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);

    // Built before the controller gathers the controls, logos included.
    Logos logos{{},
                {},
                {76, 30},
                6,
                controls_.add(PortalSearchControl::RibbonPicture, new QLabel),
                [this](std::size_t i) { controller_->open_home(i); }};
    // Tile order follows kEngines, so tile i shows engine i's name and opens home page i.
    for (PortalSearchControl logo :
         {PortalSearchControl::NaverLogo, PortalSearchControl::EmpasLogo,
          PortalSearchControl::DaumLogo, PortalSearchControl::YahooLogo,
          PortalSearchControl::GoogleLogo, PortalSearchControl::NateLogo})
        logos.tiles.push_back(controls_.add(logo, new ClickLabel));
    for (const auto& engine : PortalSearchController::kEngines)
        logos.captions.push_back(QString::fromUtf8(engine.name));

    // activate fills the combo with the engine names through this wrapper.
    engines_ = std::make_unique<ComboItems>(combo);
    controller_ = std::make_unique<PortalSearchController>(
        Controls<PortalSearchControl>(controls_), *engines_, main_window, status_pane, main_browser,
        pump, [query] { query->setFocus(); }, std::move(sites));
    connect(search, &QPushButton::clicked, this, [this] { controller_->search(); });

    // This comes after the controller exists, because finish runs load at once to place the window
    // over the status bar.
    finish(
        layout, logos, [this] { controller_->load(); }, [this] { controller_->activate(); });
    // Enter in the query searches through the box's own handler; elsewhere it presses 검색.
    set_default_button(
        this, search,
        {{query, [this] { controller_->query_key_press(PortalSearchController::kEnterKey); }}});
}

PortalSearchDialog::~PortalSearchDialog() = default;

}  // namespace presslane
