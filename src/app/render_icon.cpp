// Draws the program's SVG icon into PNG files of the sizes its windows carry, while the
// program is built: the program then shows its icon with no SVG engine of its own.
//   rocket_render_icon ICON.svg OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/rocket-altitude-SIZE.png for each size; exits 1 when it cannot.
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: rocket_render_icon ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 1;
    }
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString file = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/rocket-altitude-%1.png").arg(size);
        const QPixmap drawn = icon.pixmap(QSize(size, size));
        if (size <= 0 || drawn.isNull() || drawn.size() != QSize(size, size) || !drawn.save(file)) {
            std::fprintf(stderr, "rocket_render_icon: cannot draw %s at %d pixels into %s\n", argv[1], size,
                         qPrintable(file));
            return 1;
        }
    }
    return 0;
}
