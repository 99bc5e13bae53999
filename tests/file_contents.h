// Files for tests that check what a write left behind: a file's bytes read or written whole,
// and a file size limit that stands in for a full disk.
#pragma once

#include <sys/resource.h>

#include <QFile>
#include <QString>

#include <csignal>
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

// While one exists, the new content fails to fit as on a full disk: a write beyond the limit
// fails instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    void (*previousHandler_)(int);
    rlimit previous_{};
    bool ok_ = false;
};

}  // namespace rocket::test
