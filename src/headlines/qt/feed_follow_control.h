#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QUrl>

#include "headlines/feed_discovery.h"

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace presslane {

class FeedService;
class WebBrowser;

// The follow control at the end of the address box. Once a page of the main browser has loaded,
// it asks the page (in the program's own script world) for the feeds its <link rel="alternate">
// elements announce; the control turns from grey to orange when there are some. A click opens its
// menu: follow one of the page's feeds, or a feed address typed or pasted into a small window.
class FeedFollowControl : public QObject {
    Q_OBJECT
public:
    FeedFollowControl(WebBrowser& browser, QLineEdit& address_box, FeedService& service,
                      QWidget* window);

    // Opens the menu under that widget (the address box when none).
    void open_menu(QWidget* anchor = nullptr);
    // The feeds the page now shown offers.
    const std::vector<OfferedFeed>& offered() const { return offered_; }

    // What the status bar is to say after a follow.
    std::function<void(const std::string& text)> on_status;

private:
    void discover();
    void take_answer(const QUrl& page, const QString& page_title, const QString& answer);
    void clear();
    void follow(const std::string& address, const std::string& title, const std::string& site);
    void follow_typed();

    WebBrowser& browser_;
    QLineEdit& address_box_;
    FeedService& service_;
    QPointer<QWidget> window_;
    QAction* action_;
    std::vector<OfferedFeed> offered_;
    QUrl page_;
    QString page_title_;
};

}  // namespace presslane
