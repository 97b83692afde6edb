/*
 * Builds the about dialog from fixed twip positions, registering each widget in controls_ under
 * its AboutControl id. It then hands a typed view of that set to an AboutController, which fills
 * the texts in load and closes the dialog through a callback. An installed copy gets a taller
 * window for its extra note line. open builds a dialog on the stack and runs it modally.
 */
#include "shell/qt/about_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "shell/qt/program_icon.h"

namespace presslane {
namespace {

// The line of an installed copy, under the home page's line.
constexpr int kNoteTop = 6480;
// This is also the amount the window grows: 6600 twips becomes 6840 for an installed copy. The
// note row, starting at 6480 under the home page line, then ends at 6720, inside the window.
constexpr int kNoteHeight = 240;

}  // namespace

AboutDialog::AboutDialog(std::string version, std::string home_page, bool installed,
                         QWidget* parent)
    : QDialog(parent) {
    setObjectName("AboutDialog");
    setWindowTitle(AboutController::kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The size is fixed: 5775 wide and 6600 or 6840 tall, in twips before px converts them.
    setFixedSize(px(5775), px(6600 + (installed ? kNoteHeight : 0)));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    // The version and slogan lines start at 840, to the right of the 600-wide logo at 120.
    auto* logo = controls_.add(AboutControl::LogoPicture, new QLabel(this), 120, 120, 600, 600);
    logo->setPixmap(program_icon().pixmap(px(480), px(480)));
    logo->setAlignment(Qt::AlignCenter);
    auto* slogan = controls_.add(AboutControl::SloganLabel, new QLabel(this), 840, 240, 4800, 240);
    QFont bold = slogan->font();
    bold.setBold(true);
    slogan->setFont(bold);
    controls_.add(AboutControl::VersionLabel, new QLabel(this), 840, 480, 4800, 240);
    controls_.add(AboutControl::FreeUseLabel, new QLabel(this), 360, 840, 5300, 240);
    controls_.add(AboutControl::FreeUseEndLabel, new QLabel(this), 360, 1080, 5300, 240);
    controls_.add(AboutControl::QuestionsLabel, new QLabel(this), 360, 1320, 5300, 240);
    controls_.add(AboutControl::QuestionsEndLabel, new QLabel(this), 360, 1560, 5300, 240);
    // The three text boxes share left 360 and width 5175 and differ only in top, height and name.
    // The history box spans 1920 to 3015, thanks 3120 to 4695, and terms 4800 to 5775, all above
    // the email line at 6000.
    const struct {
        AboutControl id;
        int top;
        int height;
        const char* name;
    } boxes[] = {{AboutControl::HistoryBox, 1920, 1095, "업데이트 내역"},
                 {AboutControl::ThanksBox, 3120, 1575, "감사의 글"},
                 {AboutControl::TermsBox, 4800, 975, "이용 약관"}};
    for (const auto& box : boxes) {
        auto* text =
            controls_.add(box.id, new QPlainTextEdit(this), 360, box.top, 5175, box.height);
        const QString name = QString::fromUtf8(box.name);
        text->setAccessibleName(name);
        // Always shown, so a screen reader meets it: named after its box.
        text->verticalScrollBar()->setAccessibleName(name + " 스크롤");
        text->setReadOnly(true);
        // The scroll bar is always shown, which is why it is given its own name above.
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    controls_.add(AboutControl::EmailLabel, new QLabel(this), 360, 6000, 3800, 240);
    controls_.add(AboutControl::HomePageLabel, new QLabel(this), 360, 6240, 3800, 240);
    auto* ok = controls_.add(AboutControl::OkButton, new QPushButton(this), 4200, 6000, 1215, 495);
    ok->setDefault(true);
    // This label is added for every copy; the controller receives installed along with the control
    // set.
    controls_.add(AboutControl::PackagedUpdatesLabel, new QLabel(this), 360, kNoteTop, 5300,
                  kNoteHeight);

    // The controller is owned through unique_ptr, so it is destroyed with the dialog whose widgets
    // it uses.
    controller_ = std::make_unique<AboutController>(
        Controls<AboutControl>(controls_), std::move(version), std::move(home_page),
        [this] { close(); }, installed);
    // The button goes through the controller, which holds the close callback given at
    // construction.
    connect(ok, &QPushButton::clicked, this, [this] { controller_->close(); });
    // Called after every widget has been added, since load fills them.
    controller_->load();

    // The dialog is centred on the whole screen of its parent, or of the primary screen. If no
    // screen is found, it stays where Qt places it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::open(std::string version, std::string home_page, bool installed,
                       QWidget* parent) {
    // The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed when
    // open returns.
    AboutDialog dialog(std::move(version), std::move(home_page), installed, parent);
    dialog.exec();
}

}  // namespace presslane
