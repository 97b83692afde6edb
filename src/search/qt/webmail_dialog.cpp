/*
 * Builds the web-mail window's widgets, registers each in controls_ under its WebmailControl key,
 * and lays them out as a hint row, a login grid and a waiting-login row. Once every control is
 * registered, the WebmailController is made over them. The buttons, the password box's Enter key
 * and the logo tiles are then wired to its methods. finish receives the controller's load and
 * activate as callbacks, and done() raises the controller's unload flag before the dialog closes.
 */
#include "search/qt/webmail_dialog.h"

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

WebmailDialog::WebmailDialog(const Control& main_window, const Control& status_pane,
                             WebmailController::Ports ports, WebmailController::Sites sites,
                             QWidget* parent)
    : SearchDialog(WebmailController::kCaption, parent) {
    controls_.add(WebmailControl::WebmailDialog, this);
    auto* banner = controls_.add(WebmailControl::EnvelopePicture, new QLabel);
    banner->setPixmap(envelope_picture());
    auto* top = new QHBoxLayout;
    top->addWidget(banner);
    top->addWidget(controls_.add(WebmailControl::HintLabel,
                                 new QLabel("검색할 메일을 선택하신 후 로그인하세요")),
                   1);

    auto* frame = controls_.add(WebmailControl::LoginPane, new QGroupBox("메일계정 로그인"));
    auto* grid = new QGridLayout(frame);
    auto* combo = controls_.add(WebmailControl::ProviderChoice, site_list());
    auto* id = controls_.add(WebmailControl::IdBox, new QLineEdit);
    auto* password = controls_.add(WebmailControl::PasswordBox, new QLineEdit);
    password->setEchoMode(QLineEdit::Password);
    name_site_list(combo, "메일");
    id->setAccessibleName("아이디");
    password->setAccessibleName("암호");
    auto* login = controls_.add(WebmailControl::LoginButton, new QPushButton("로그인"));
    grid->addWidget(controls_.add(WebmailControl::ProviderLabel, new QLabel("메일")), 0, 0);
    grid->addWidget(combo, 0, 1, 1, 2);
    grid->addWidget(controls_.add(WebmailControl::IdLabel, new QLabel("아이디")), 1, 0);
    grid->addWidget(id, 1, 1);
    grid->addWidget(controls_.add(WebmailControl::PasswordLabel, new QLabel("암호")), 2, 0);
    grid->addWidget(password, 2, 1);
    // The login button fills rows 1 and 2 of column 2, beside both boxes; the Expanding policy set
    // below lets it grow to that full height.
    grid->addWidget(login, 1, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    login->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* key = controls_.add(WebmailControl::KeyPicture, new QLabel);
    key->setPixmap(key_picture());
    auto* wait_login = controls_.add(WebmailControl::WaitLoginButton, new QPushButton("다음로긴"));
    auto* side = new QHBoxLayout;
    side->addStretch();
    side->addWidget(key);
    side->addWidget(wait_login);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addLayout(side);

    // Built before the controller gathers the controls, logos included.
    Logos logos{{},
                {},
                {100, 30},
                4,
                controls_.add(WebmailControl::RibbonPicture, new QLabel),
                [this](std::size_t i) { controller_->open_provider(i); }};
    // This order must match WebmailController::kProviders: tile i is paired with caption i, and a
    // click on it calls open_provider(i), which picks provider_pages[i].
    for (WebmailControl logo :
         {WebmailControl::DaumLogo, WebmailControl::EmpalLogo, WebmailControl::NateLogo,
          WebmailControl::HotmailLogo, WebmailControl::NaverLogo, WebmailControl::OrgioLogo,
          WebmailControl::ParanLogo, WebmailControl::KoreaDotComLogo, WebmailControl::NettianLogo,
          WebmailControl::YahooLogo, WebmailControl::GmailLogo})
        logos.tiles.push_back(controls_.add(logo, new ClickLabel));
    for (const char* provider : WebmailController::kProviders)
        logos.captions.push_back(QString::fromUtf8(provider));

    // providers_ is declared before controller_, so it is destroyed after the controller that
    // holds it as its ItemList; activate() clears and refills the combo through it.
    providers_ = std::make_unique<ComboItems>(combo);
    // The logo lambda above reads controller_ only when a tile is clicked, after it is set here;
    // the focus callback keeps a pointer to the id box, which the dialog owns.
    controller_ = std::make_unique<WebmailController>(
        Controls<WebmailControl>(controls_), *providers_, main_window, status_pane, ports,
        [id] { id->setFocus(); }, std::move(sites));
    connect(login, &QPushButton::clicked, this, [this] { controller_->quick_login(); });
    connect(wait_login, &QPushButton::clicked, this, [this] { controller_->waiting_login(); });

    finish(
        layout, logos, [this] { controller_->load(); }, [this] { controller_->activate(); });
    // Enter in the password logs in through the box's own handler; elsewhere it presses 로그인.
    set_default_button(
        this, login,
        {{password, [this] { controller_->password_key_press(WebmailController::kEnterKey); }}});
}

WebmailDialog::~WebmailDialog() = default;

// Raising the flag first means a waiting login still looping in the event loop stops at its next
// look and shows no warning for a window that is closing.
void WebmailDialog::done(int result) {
    controller_->unload();
    QDialog::done(result);
}

}  // namespace presslane
