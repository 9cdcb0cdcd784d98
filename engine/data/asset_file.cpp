/*
 * Opens a file, checks its type and size through the open descriptor, then reads until end of file
 * under a byte cap, returning either the bytes or an error text.
 */
#include "engine/data/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

std::string OverLimit(std::uintmax_t maxBytes) {
    return "file is over the limit of " + std::to_string(maxBytes) + " bytes";
}

// Owns one descriptor, so each return in ReadAssetFile closes it; a copy would close it twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

AssetFileRead ReadAssetFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once; the type check then refuses it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return {std::nullopt, "cannot be opened: " + Reason(errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {std::nullopt, "cannot be read: " + Reason(errno)};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "not a regular file"};
    // Refuses before the buffer is allocated, so an oversized file costs no memory.
    if (std::uintmax_t(info.st_size) > maxBytes) return {std::nullopt, OverLimit(maxBytes)};

    std::string bytes(size_t(info.st_size), '\0');
    size_t have = 0;
    // One byte past the size: a file that grew since fstat is over the limit or read whole.
    for (;;) {
        // A full buffer must grow before the next read, since a zero-length read returns 0 and
        // would pass for end of file.
        if (have == bytes.size()) {
            if (bytes.size() > maxBytes) return {std::nullopt, OverLimit(maxBytes)};
            // The cap of maxBytes + 1 leaves room for the one byte that proves an overrun: 1000
            // bytes full with a limit of 1200 grows to 1201, not 5596.
            bytes.resize(size_t(
                std::min<std::uintmax_t>(bytes.size() + bytes.size() / 2 + 4096, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, "cannot be read: " + Reason(errno)};
        if (n == 0) break;
        have += size_t(n);
    }
    if (have > maxBytes) return {std::nullopt, OverLimit(maxBytes)};
    // Drops the unread tail, also when the file shrank after fstat.
    bytes.resize(have);
    return {std::move(bytes), {}};
}

}  // namespace engine
