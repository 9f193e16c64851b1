// zarvel-icons DIR SIZE...: the program's 32 x 32 icon as DIR/SIZExSIZE/apps/zarvel.png for the
// icon theme. Each size is a whole multiple of 32, scaled pixel for pixel, so that the
// picture's lines stay sharp.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "resources/icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: zarvel-icons DIR SIZE...\n", stderr);
        return 2;
    }
    const QImage icon = zarvel::zarvelIconImage();
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        if (size <= 0 || size % icon.width() != 0) {
            std::fprintf(stderr, "zarvel-icons: %s is no multiple of %d\n", argv[i], icon.width());
            return 2;
        }
        const QString dir =
            QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1x%1/apps").arg(size);
        const QString file = dir + QStringLiteral("/zarvel.png");
        if (!QDir().mkpath(dir) ||
            !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                 .save(file, "PNG")) {
            std::fprintf(stderr, "zarvel-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
