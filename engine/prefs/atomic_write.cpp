#include "engine/prefs/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string Failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::generic_category().message(error);
}

// Short writes happen on signals and nearly full disks; keep going until all is written.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data.remove_prefix(size_t(n));
    }
    return true;
}

// Made afresh and never through a link: whatever stands at the temporary name (a file left by a
// killed run, or a link planted there) is removed, not written through.
std::string WriteAndSync(const std::filesystem::path& temp, std::string_view contents) {
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
        return Failure("cannot remove the old", temp, errno);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temp, errno);
    std::string problem;
    if (!WriteAll(fd, contents))
        problem = Failure("cannot write", temp, errno);
    else if (::fsync(fd) != 0)
        problem = Failure("cannot sync", temp, errno);
    if (::close(fd) != 0 && problem.empty()) problem = Failure("cannot close", temp, errno);
    return problem;
}

std::string SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure("cannot open folder", folder, errno);
    std::string problem;
    if (::fsync(fd) != 0) problem = Failure("cannot sync folder", folder, errno);
    ::close(fd);
    return problem;
}

}  // namespace

std::string AtomicWrite(const std::filesystem::path& path, std::string_view contents) {
    // Staying in the same folder keeps both names on one file system, which rename needs to
    // replace the target in one step.
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::string problem = WriteAndSync(temp, contents);
    if (problem.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        problem = Failure("cannot replace", path, errno);
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    // Without this the rename itself may not survive a power cut.
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path; its folder is the current one.
    return SyncFolder(folder.empty() ? "." : folder);
}

}  // namespace engine
