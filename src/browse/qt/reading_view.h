#pragma once

#include <functional>
#include <string>

#include <QHash>
#include <QObject>
#include <QUrl>

namespace presslane {

class WebBrowser;

// The reading view: the article of the page a browser shows, laid out alone in that browser,
// and the page again at the second asking. A page without an article the reader finds stays as
// it is and the status text says so.
class ReadingView : public QObject {
    Q_OBJECT
public:
    // status: shows and speaks a text (no article found); announce: speaks a text alone (the
    // reading view shown, with the article's title).
    ReadingView(std::function<void(const std::string&)> status,
                std::function<void(const QString&)> announce, QObject* parent = nullptr);

    void toggle(WebBrowser& browser);

private:
    void read(WebBrowser& browser, unsigned mine);

    std::function<void(const std::string&)> status_;
    std::function<void(const QString&)> announce_;
    // The page each browser's reading view came from (the browsers outlive this object).
    QHash<const WebBrowser*, QUrl> sources_;
    // Bumped by every asking, so that only the newest answer acts.
    unsigned asked_ = 0;
};

}  // namespace presslane
