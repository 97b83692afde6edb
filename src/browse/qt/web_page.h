#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWebEnginePage>

#include "browse/page_dialogs.h"

namespace presslane {

class PageDialog;

// The page behind every browser of the program, and behind the windows its popups open in.
// Reports each frame's navigation and keeps page console output away from the terminal while
// silent. Where a new window's page goes is decided by the owner, on newWindowRequested.
// Its scripts' dialogs (alert, confirm, prompt) and the question before leaving it are its own:
// shown over its browser alone, never over a browser out of sight, and only as long as the reader
// lets it (PageDialogs).
class WebPage : public QWebEnginePage {
    Q_OBJECT

public:
    explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    bool silent() const { return silent_; }

    // A click, Enter or the space bar of the user reached the page.
    void note_user_input() { since_input_.start(); }
    // Whether the user's input reached the page within `ms`; each input answers true once, so
    // one click starts one download.
    bool take_user_input(qint64 ms);
    void set_silent(bool silent) { silent_ = silent; }

    // Called for the navigation of every frame before it starts; the navigation always goes on.
    std::function<void(const QUrl& url)> on_navigation_request;

    // Opens a top-level browser window of its own (deleted when closed) and returns its page, of
    // the given profile, so that a popup's page can be loaded into it. An empty geometry leaves
    // the window its usual size.
    static WebPage* open_in_own_window(QWebEngineProfile* profile, const QRect& geometry);

    // Whether the page waits for the reader's answer to one of its dialogs.
    bool dialog_open() const { return !dialog_.isNull(); }
    // The reader goes elsewhere: the dialog shown is answered as cancelled (the question before
    // leaving as leave), the document's further dialogs are not shown, and
    // `step` runs once the engine has the answer, or at once when no dialog is open.
    void leave_dialog(std::function<void()> step);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& default_value,
                          QString* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run_dialog(PageDialogs::Kind kind, const QUrl& origin, const QString& message,
                    const QString& default_value, QString* result);
    std::string document_key() const;

    bool silent_ = false;
    PageDialogs dialogs_;
    QPointer<PageDialog> dialog_;
    // What waits for the engine to have the open dialog's answer.
    std::vector<std::function<void()>> after_dialog_;
    QElapsedTimer since_input_;
};

}  // namespace presslane
