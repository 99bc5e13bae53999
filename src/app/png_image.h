// A PNG image of the program's resources read by Qt's own PNG reader alone. A reader that
// may detect the format loads every image format plugin (JPEG with libjpeg, GIF, ICO, SVG)
// to ask each whether it reads PNG, which costs the start-up time and a quarter of a
// megabyte.
#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

namespace rocket {

// The image, or a null image where it cannot be read.
inline QImage ReadPngImage(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace rocket
