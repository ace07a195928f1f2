/*
 * Opens files with checks made on the open descriptor, for bounded whole-file reads and for
 * appending. Both functions open first and then use fstat, so type and size belong to the very
 * file that was opened, even if the path changes meanwhile. Failures come back as text, and
 * FdCloser closes the descriptor on every early return.
 */
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor to the caller; the destructor then has nothing to close.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Must be called right after the failing call, before another one changes errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

} // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, bool followLinks) {
    FileReadResult result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (!followLinks)
        flags |= O_NOFOLLOW;
    FdCloser fd(::open(file.c_str(), flags));
    if (fd.get() < 0) {
        result.error = errno == ELOOP ? "it is a link" : ErrnoText();
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.error = ErrnoText();
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    // A file of exactly maxBytes is still accepted.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    // The file may grow while it is read: never past the size seen, and never past the bound.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        // A signal interrupted the read before any data came; try again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.error = ErrnoText();
            return result;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // The file may have shrunk since fstat, so only the bytes really read are kept.
    bytes.resize(got);
    result.bytes = std::move(bytes);
    return result;
}

// Returns a descriptor the caller must close, or -1 with `error` set. A missing file is created,
// readable and writable by its owner only.
int OpenForAppendNoFollow(const std::filesystem::path& file, std::string& error) {
    FdCloser fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (fd.get() < 0) {
        error = errno == ELOOP ? "it is a link" : ErrnoText();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return -1;
    }
    return fd.release();
}

} // namespace engine
