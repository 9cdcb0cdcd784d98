/*
 * Writes a file so that readers see either the old content or the new, and reads text files up to
 * a size limit. Writing goes through a temporary file in the target's folder: set permissions,
 * write, sync, close, then rename over the target. Up to the rename, every failure removes the
 * temporary file and leaves the target as it was.
 */
#include "tools/track/atomic_file.h"

#include "tools/track/tool_error.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace game {

namespace {

// Reads errno, so nothing that can change it may run between the failed call and this one.
[[noreturn]] void Fail(const std::string& path, const char* step) {
    throw std::runtime_error(fmt::format("{}: {}: {}", path, step, std::strerror(errno)));
}

// umask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives mode 0644.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // The same folder means the same file system, which rename needs; mkstemp replaces the X's in
    // place, so `temp` then holds the real name.
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    int fd = mkstemp(temp.data());
    if (fd < 0) Fail(path, "cannot create a temporary file");
    auto abandon = [&](const char* step) {
        // close and unlink can overwrite errno, which Fail still has to report.
        int saved = errno;
        close(fd);
        unlink(temp.c_str());
        errno = saved;
        Fail(path, step);
    };
    struct stat old {};
    // mkstemp creates the file for its owner alone, so the old file's mode, or the usual one for a
    // new file, is applied.
    mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    if (fchmod(fd, mode) != 0) abandon("cannot set permissions");
    for (std::size_t done = 0; done < content.size();) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon("cannot write");
        // write may accept only part of the data; the next pass continues from there.
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that after a crash the name does not point to content that
    // never reached the disk.
    if (fsync(fd) != 0) abandon("cannot sync");
    if (close(fd) != 0) {
        unlink(temp.c_str());
        Fail(path, "cannot close");
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        Fail(path, "cannot replace");
    }
    // Syncing the folder makes the rename itself durable. Errors are ignored here, as the new file
    // is already in place.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

std::string ReadTextFile(const std::string& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw ToolError(fmt::format("{}: is a folder, not a file", path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError(fmt::format("{}: cannot read: {}", path, std::strerror(errno)));
    // Reading stops one byte past the limit, however large the file is.
    std::string text;
    char chunk[1 << 16];
    // The loop ends after the chunk that passes the limit, so `text` holds at most maxBytes +
    // 65536 bytes.
    while (in && text.size() <= maxBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file sets eof and fail but not bad, so only a real read error
    // throws.
    if (in.bad()) throw ToolError(fmt::format("{}: cannot read", path));
    if (text.size() > maxBytes)
        throw ToolError(
            fmt::format("{}: over the limit of {} bytes for a data file", path, maxBytes));
    return text;
}

}  // namespace game
