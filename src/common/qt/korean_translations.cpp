/*
 * Installs Qt's Korean catalogues, preferring the merged one beside the program, otherwise each
 * catalogue on its own from there or from Qt's folder.
 */
#include "common/qt/korean_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace presslane {

namespace {

bool install(const QString& name, const QString& folder) {
    // Parented to the application so an installed translator lives as long as it; one that fails
    // to load or install is deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

void install_korean_translations() {
    // Qt's deployment tool for Windows merges the catalogues a program uses into one, qt_ko.qm.
    const QString beside = QCoreApplication::applicationDirPath() + "/translations";
    if (install("qt_ko", beside)) return;
    const QString qt_folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_ko", "qtwebengine_ko"}) {
        if (!install(QString::fromLatin1(name), beside))
            install(QString::fromLatin1(name), qt_folder);
    }
}

}  // namespace presslane
