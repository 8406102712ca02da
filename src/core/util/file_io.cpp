#include "util/file_io.h"

#include "util/error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brevant {

std::string SystemErrorText(int err) {
    return std::strerror(err);
}

} // namespace brevant

namespace brevant::util {
namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

[[noreturn]] void Fail(const std::filesystem::path& path, int err) {
    throw Error(path.string() + ": " + SystemErrorText(err));
}

} // namespace

std::string ReadFileBytes(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Fail(path, errno);
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(path, errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

std::string ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; fstat then refuses it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) Fail(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(path, errno);
    if (!S_ISREG(st.st_mode))
        throw Error(fmt::format("Файл \"{}\" не является обычным файлом", path.string()));
    const auto tooLarge = [&] {
        return Error(fmt::format("Файл \"{}\" слишком велик (допускается не более {} байт)",
                                 path.string(), maxBytes));
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge();
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(path, errno);
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) throw tooLarge();
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::string tmpl = path.string() + ".XXXXXX";
    Fd fd(::mkstemp(tmpl.data()));
    if (fd.get() < 0) Fail(path, errno);
    const std::filesystem::path tmp = tmpl;
    auto failAndRemove = [&](int err) {
        ::unlink(tmp.c_str());
        Fail(path, err);
    };
    // Keep the permissions of the file being replaced (mkstemp creates 0600).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(fd.get(), st.st_mode & 07777);
    else
        ::fchmod(
            fd.get(), 0644 & ~[] {
                const mode_t m = ::umask(0);
                ::umask(m);
                return m;
            }());
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failAndRemove(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) failAndRemove(errno);
    if (::close(fd.release()) != 0) failAndRemove(errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) failAndRemove(errno);
}

} // namespace brevant::util
