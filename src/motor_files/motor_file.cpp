#include "motor_files/motor_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "motor_files/motor_reading.h"

#if defined(__unix__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#endif

namespace rocket {
namespace {

// The blocks a file is read in, with a look at the cancel flag between them.
constexpr std::size_t kReadBlock = std::size_t{1024} * 1024;

bool endsWithRse(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return end == ".rse";
}

MotorFileReading refused(MotorFileFailureKind fault, std::string item) {
    MotorFileReading reading = RefusedReading(fault);
    reading.problem->item = std::move(item);
    return reading;
}

MotorFileReading tooLarge(std::uint64_t size) {
    MotorFileReading reading = RefusedReading(MotorFileFailureKind::TooLarge);
    reading.problem->size = size;
    return reading;
}

// The encoding of a text in UTF-16 or UTF-32, by its byte-order mark or, without one, by the
// NULs that every second or fourth byte of its first line holds; empty for any other text.
std::string wideEncoding(std::string_view text) {
    if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return "UTF-32";
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return "UTF-16";
    // A line of ASCII characters in UTF-16 has a NUL at every odd or every even place, and
    // in UTF-32 at three places of every four.
    const std::string_view line = text.substr(0, std::min<std::size_t>(text.find('\n'), 4096));
    const auto nulsAt = [&](std::size_t from, std::size_t step) {
        if (line.size() <= from) return false;
        for (std::size_t i = from; i < line.size(); i += step)
            if (line[i] != '\0') return false;
        return true;
    };
    if ((nulsAt(1, 4) && nulsAt(2, 4) && nulsAt(3, 4)) || (nulsAt(0, 4) && nulsAt(1, 4) && nulsAt(2, 4)))
        return "UTF-32";
    if (nulsAt(1, 2) || nulsAt(0, 2)) return "UTF-16";
    return {};
}

// The name of a kind of file that is not read as a motor file.
std::string kindOf(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::fifo: return "a FIFO (named pipe)";
    case std::filesystem::file_type::character: return "a character device";
    case std::filesystem::file_type::block: return "a block device";
    case std::filesystem::file_type::socket: return "a socket";
    default: return "neither a file nor a folder";
    }
}

#if defined(__unix__)

std::filesystem::file_type typeOf(mode_t mode) {
    using std::filesystem::file_type;
    if (S_ISREG(mode)) return file_type::regular;
    if (S_ISDIR(mode)) return file_type::directory;
    if (S_ISFIFO(mode)) return file_type::fifo;
    if (S_ISCHR(mode)) return file_type::character;
    if (S_ISBLK(mode)) return file_type::block;
    if (S_ISSOCK(mode)) return file_type::socket;
    return file_type::unknown;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Opened without blocking, so that a FIFO without a writer is refused at once as any other
// file that is not a regular one.
MotorFileReading readFile(const std::string& path, bool rockSim, const CancelFlag* cancel) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) {
        const int reason = errno;
        // A socket cannot be opened at all.
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            return refused(MotorFileFailureKind::NotRegularFile, kindOf(typeOf(status.st_mode)));
        return refused(MotorFileFailureKind::Unreadable, std::strerror(reason));
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) return refused(MotorFileFailureKind::Unreadable, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return refused(MotorFileFailureKind::NotRegularFile, kindOf(typeOf(status.st_mode)));
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > kLargestMotorFile) return tooLarge(size);
    // A regular file reads alike either way; without the flag no read can answer "try again".
    ::fcntl(file.fd(), F_SETFL, ::fcntl(file.fd(), F_GETFL) & ~O_NONBLOCK);

    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    for (;;) {
        if (IsCancelled(cancel)) return RefusedReading(MotorFileFailureKind::Cancelled);
        // One byte beyond the largest size tells a file that grew meanwhile.
        const std::size_t wanted = std::min<std::size_t>(kReadBlock, kLargestMotorFile + 1 - text.size());
        const std::size_t before = text.size();
        text.resize(before + wanted);
        const ssize_t got = ::read(file.fd(), text.data() + before, wanted);
        if (got < 0 && errno == EINTR) {
            text.resize(before);
            continue;
        }
        if (got < 0) return refused(MotorFileFailureKind::Unreadable, std::strerror(errno));
        text.resize(before + static_cast<std::size_t>(got));
        if (text.size() > kLargestMotorFile) return tooLarge(std::max<std::uint64_t>(text.size(), size));
        if (got == 0) break;
    }
    return ReadMotorText(text, rockSim, cancel);
}

#else

MotorFileReading readFile(const std::string& path, bool rockSim, const CancelFlag* cancel) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return refused(MotorFileFailureKind::NotRegularFile, kindOf(status.type()));
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return refused(MotorFileFailureKind::Unreadable, errno ? std::strerror(errno) : "it cannot be opened");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestMotorFile) return tooLarge(size);

    std::string text;
    if (!error) text.reserve(static_cast<std::size_t>(size));
    while (file) {
        if (IsCancelled(cancel)) return RefusedReading(MotorFileFailureKind::Cancelled);
        const std::size_t wanted = std::min<std::size_t>(kReadBlock, kLargestMotorFile + 1 - text.size());
        const std::size_t before = text.size();
        text.resize(before + wanted);
        file.read(text.data() + before, static_cast<std::streamsize>(wanted));
        text.resize(before + static_cast<std::size_t>(file.gcount()));
        if (text.size() > kLargestMotorFile) return tooLarge(text.size());
    }
    if (file.bad()) return refused(MotorFileFailureKind::Unreadable, "reading it failed");
    return ReadMotorText(text, rockSim, cancel);
}

#endif

}  // namespace

MotorFileReading ReadMotorText(std::string_view text, bool rockSim, const CancelFlag* cancel) {
    if (std::string encoding = wideEncoding(text); !encoding.empty())
        return refused(MotorFileFailureKind::NotText, std::move(encoding));
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return rockSim ? ReadRseText(text, cancel) : ReadEngText(text, cancel);
}

MotorFileReading ReadMotorFile(const std::string& path, const CancelFlag* cancel) {
    return readFile(path, endsWithRse(path), cancel);
}

}  // namespace rocket
