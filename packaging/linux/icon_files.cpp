// Writes the program's icon as the icon theme's files: OUT/NxN/apps/presslane.png for every size N
// given. Run at build time on the offscreen platform; the icon is the one the program draws for
// its windows.
#include <cstdlib>
#include <iostream>
#include <string>

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include "shell/qt/program_icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: icon_files OUT SIZE...\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) ||
            !presslane::program_icon_pixmap(size).save(folder + "/presslane.png", "PNG")) {
            std::cerr << "icon_files: cannot write the " << argv[i] << " pixel icon\n";
            return 1;
        }
    }
    return 0;
}
