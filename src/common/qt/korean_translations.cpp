#include "common/qt/korean_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace presslane {

void install_korean_translations() {
    auto* app = QCoreApplication::instance();
    const QStringList folders{QCoreApplication::applicationDirPath() + "/translations",
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const char* name : {"qtbase_ko", "qtwebengine_ko"}) {
        for (const QString& folder : folders) {
            auto* translator = new QTranslator(app);
            if (translator->load(QString::fromLatin1(name), folder)) {
                QCoreApplication::installTranslator(translator);
                break;
            }
            delete translator;
        }
    }
}

}  // namespace presslane
