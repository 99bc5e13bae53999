// A file's bytes read or written whole, for tests that check what a write left behind.
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace rocket::test {

inline std::string readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<cannot be read>";
    return file.readAll().toStdString();
}

inline bool writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

}  // namespace rocket::test
