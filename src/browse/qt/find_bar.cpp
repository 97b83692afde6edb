/*
 * A find bar laid over the lower right corner of a web browser. Typing, Enter and the two arrow
 * buttons ask the browser to find the text, and the page's findTextFinished result fills in the
 * match count. show_over ties the bar to one browser at a time: it moves the event filter and the
 * result connection off any earlier browser, whose highlights it clears. The filter keeps the bar
 * in place when the browser is resized or moved, and closes the bar when the browser is hidden.
 * Closing clears the highlights and gives the focus back to the browser.
 */
#include "browse/qt/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

#include "browse/browser_keys.h"
#include "browse/qt/web_browser.h"

namespace presslane {
namespace {

// The height is fixed. The width is kWidth at most and shrinks to fit a narrower browser (see
// place).
constexpr int kHeight = 30;
constexpr int kWidth = 420;

QToolButton* button(const QString& text, const QString& tooltip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QFrame(parent) {
    setObjectName("FindBar");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(246, 246, 246));
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 4, 2);
    row->setSpacing(4);
    row->addWidget(new QLabel("찾기", this));
    text_ = new QLineEdit(this);
    text_->setObjectName("FindText");
    text_->setPlaceholderText("찾을 말");
    text_->setAccessibleName("찾을 말");
    row->addWidget(text_, 1);
    count_ = new QLabel(this);
    count_->setObjectName("FindCount");
    count_->setMinimumWidth(90);
    row->addWidget(count_);
    auto* previous = button("▲", "이전 찾기", this);
    auto* next = button("▼", "다음 찾기", this);
    auto* close = button("✕", "찾기 창 닫기", this);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(close);
    hide();

    // textEdited fires only on the reader's own typing, so every keystroke searches again. Enter
    // repeats the forward search and so steps on to the next match.
    connect(text_, &QLineEdit::textEdited, this, [this] { find(false); });
    connect(text_, &QLineEdit::returnPressed, this, [this] { find(false); });
    connect(previous, &QToolButton::clicked, this, [this] { find(true); });
    connect(next, &QToolButton::clicked, this, [this] { find(false); });
    connect(close, &QToolButton::clicked, this, &FindBar::close_bar);
}

void FindBar::show_over(WebBrowser* browser) {
    // The bar is rewired only when the browser changes. The old browser's highlights are cleared
    // and its filter removed, and disconnecting found_ stops its page's late results from reaching
    // this bar's count.
    if (browser_ != browser) {
        if (browser_) {
            browser_->findText(QString());
            browser_->removeEventFilter(this);
        }
        disconnect(found_);
        browser_ = browser;
        // The bar follows the browser it lies over, and goes when that is hidden.
        browser->installEventFilter(this);
        found_ = connect(browser->page(), &QWebEnginePage::findTextFinished, this,
                         &FindBar::show_result);
    }
    place();
    show();
    raise();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
    // Reopened with text left over from before, the bar searches again at once, so the count
    // belongs to the page now shown.
    if (!text_->text().isEmpty()) find(false);
}

void FindBar::close_bar() {
    hide();
    count_->clear();
    if (browser_) {
        browser_->findText(QString());
        browser_->setFocus();
    }
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    // A hidden bar ignores the browser's moves. A hide of the browser closes the bar, which also
    // clears that page's highlights.
    if (watched == browser_ && isVisible()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) place();
        if (event->type() == QEvent::Hide) close_bar();
    }
    return QFrame::eventFilter(watched, event);
}

void FindBar::place() {
    if (!browser_) return;
    const QRect area = browser_->geometry();
    const int width = qMin(kWidth, area.width());
    // The bar lines up with the browser's right and bottom edges. With geometry x 0..999 and y
    // 0..599: width 420, x = 1000 - 420 = 580, y = 600 - 30 = 570. For a browser 300 wide, the
    // width is 300 and x is the browser's own left edge.
    setGeometry(area.right() + 1 - width, area.bottom() + 1 - kHeight, width, kHeight);
}

void FindBar::find(bool backward) {
    if (!browser_) return;
    const QString text = text_->text();
    // An empty box clears the highlights and the count instead of asking the engine to find
    // nothing.
    if (text.isEmpty()) {
        browser_->findText(QString());
        count_->clear();
        return;
    }
    browser_->findText(text, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void FindBar::show_result(const QWebEngineFindTextResult& result) {
    // A result that arrives after the box was emptied would otherwise bring back a count for a
    // search that is already cleared.
    if (text_->text().isEmpty()) return;
    count_->setText(
        QString::fromStdString(find_count_text(result.activeMatch(), result.numberOfMatches())));
}

}  // namespace presslane
