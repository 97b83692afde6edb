// The peer of the start-up, idle and page-load benchmarks: one web view in one window, loading the
// address it is given, its window captioned with the page's title as a browser's would be. Its
// engine is set up as lane_desk's is (language, HTTP cache), so that a comparison measures only
// what the program does around its pages.
#include <QApplication>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>

int main(int argc, char** argv) {
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--lang=")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --lang=ko");
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QWebEngineProfile::defaultProfile()->setHttpAcceptLanguage("ko-KR,ko;q=0.9,en;q=0.5");
    QWebEngineProfile::defaultProfile()->setHttpCacheMaximumSize(8 * 1024 * 1024);
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::titleChanged, &view, &QWidget::setWindowTitle);
    view.resize(1024, 700);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    return app.exec();
}
