/*
 * Builds the script that read_article runs, once per process. The script is the bundled reader
 * library, read from a Qt resource, followed by a wrapper. The wrapper parses a clone of the
 * document and gives up on articles under 200 characters of text. It strips on* attributes,
 * javascript: values and script, iframe, object, embed and form elements, then returns a plain
 * object of six strings. read_article runs the script in the application world and turns the map
 * it returns into a ReadableArticle. An empty map counts as no article.
 */
#include "browse/qt/readability.h"

#include <QFile>
#include <QPointer>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace presslane {

namespace {

// The function-local static is built on the first call only. If the resource fails to open,
// readAll gives nothing and only the wrapper remains. Readability is then undefined, so the try
// block catches the error and returns null, and the caller gets found = false.
const QString& reader_script() {
    static const QString script = [] {
        QFile file(":/presslane/readability/Readability.js");
        file.open(QIODevice::ReadOnly);
        QString source = QString::fromUtf8(file.readAll());
        // The reader works on a copy, so the page the person sees is never changed.
        source += QStringLiteral(R"JS(
;(function () {
  try {
    var article = new Readability(document.cloneNode(true)).parse();
    // The reader takes whatever text a page has for its article; a few lines of links are no
    // article to read.
    if (!article || !article.textContent || article.textContent.trim().length < 200) return null;
    // The reader drops scripts; handlers and script addresses left in attributes go too, so
    // the reading view runs nothing of the page.
    var holder = document.createElement('template');
    holder.innerHTML = article.content || '';
    holder.content.querySelectorAll('*').forEach(function (el) {
      Array.from(el.attributes).forEach(function (a) {
        if (/^on/i.test(a.name) || /^\s*javascript:/i.test(a.value)) el.removeAttribute(a.name);
      });
    });
    holder.content.querySelectorAll('script, iframe, object, embed, form').forEach(function (el) {
      el.remove();
    });
    return { title: article.title || '', byline: article.byline || '',
             site: article.siteName || '', published: article.publishedTime || '',
             content: holder.innerHTML, text: article.textContent || '' };
  } catch (e) {
    return null;
  }
})();
)JS");
        return source;
    }();
    return script;
}

}  // namespace

void read_article(QWebEnginePage* page,
                  std::function<void(bool found, const ReadableArticle& article)> done) {
    page->runJavaScript(reader_script(), QWebEngineScript::ApplicationWorld,
                        [done = std::move(done)](const QVariant& result) {
                            // A null result (no article, a thrown error) converts to an empty map
                            // and takes this branch.
                            const QVariantMap map = result.toMap();
                            if (map.isEmpty()) {
                                done(false, {});
                                return;
                            }
                            // A missing key reads as an empty string.
                            auto text = [&map](const char* key) {
                                return map.value(key).toString().toStdString();
                            };
                            // The six values fill ReadableArticle's initializer in this order. A
                            // key renamed in the script's returned object has to be renamed here
                            // too, or that field silently arrives empty.
                            done(true, {text("title"), text("byline"), text("site"),
                                        text("published"), text("content"), text("text")});
                        });
}

}  // namespace presslane
