#include "engine/analytics/jsonl_analytics.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// A last line longer than this is no event of ours, whole or cut.
constexpr off_t kMaxEventBytes = 64 * 1024;

std::string Iso8601(std::chrono::system_clock::time_point time) {
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}",
                       fmt::gmtime(std::chrono::system_clock::to_time_t(time)));
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

bool EndsInsideALine(int fd, off_t size) {
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

struct LastLine {
    off_t start = 0;    // just after the last line break
    size_t number = 1;  // counted from 1
};

// Reads the whole file once; its line number makes the warning useful to whoever reads the log.
std::optional<LastLine> FindLastLine(int fd, off_t size) {
    LastLine last;
    char buffer[64 * 1024];
    for (off_t at = 0; at < size;) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') continue;
            ++last.number;
            last.start = at + i + 1;
        }
        at += n;
    }
    return last;
}

bool IsWholeEvent(int fd, off_t start, off_t size) {
    if (size - start > kMaxEventBytes) return false;
    std::string text(size_t(size - start), '\0');
    return ::pread(fd, text.data(), text.size(), start) == ssize_t(text.size()) &&
           text.starts_with('{') && nlohmann::json::accept(text);
}

// A run killed in the middle of an append can leave a last line without its end: a whole event
// gets its line break, a cut one is dropped. Updates `size`; returns what went wrong.
std::string MendLastLine(int fd, off_t& size, const std::filesystem::path& path) {
    if (!EndsInsideALine(fd, size)) return {};
    std::optional<LastLine> last = FindLastLine(fd, size);
    if (!last) return "cannot read it: " + ErrorText(errno);
    if (IsWholeEvent(fd, last->start, size)) {
        if (::write(fd, "\n", 1) != 1) return "cannot end its last line: " + ErrorText(errno);
        size += 1;
        LogWarning(
            "Analytics file {}: line {} had no line break, left by a run that stopped "
            "while writing it; added one",
            path.string(), last->number);
        return {};
    }
    if (::ftruncate(fd, last->start) != 0)
        return "cannot drop its cut last line: " + ErrorText(errno);
    LogWarning(
        "Analytics file {}: line {} was cut off by a run that stopped while writing it; "
        "dropped its {} bytes",
        path.string(), last->number, size - last->start);
    size = last->start;
    return {};
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path saveDir, Clock clock)
    : saveDir_(std::move(saveDir)), path_(saveDir_ / "analytics.jsonl"), clock_(std::move(clock)) {
    // Mended at once, so the file holds whole lines only from the start of the run; a problem
    // here comes back with the first event and is reported then.
    int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    off_t size = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    (void)MendLastLine(fd, size, path_);
    ::close(fd);
}

void JsonlAnalytics::TrackProgression(ProgressionStatus status, const std::string& name,
                                      int score) {
    nlohmann::ordered_json event = {{"status", ProgressionStatusName(status)},
                                    {"name", name},
                                    {"score", score},
                                    {"time", Iso8601(clock_())}};
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string problem = Append(line);
    if (problem.empty()) {
        if (failing_) LogInfo("Analytics events written to {} again", path_.string());
        failing_ = false;
        return;
    }
    if (!failing_)
        LogError("Could not write analytics events to {}: {}; the events are dropped",
                 path_.string(), problem);
    failing_ = true;
}

std::string JsonlAnalytics::Append(const std::string& line) const {
    std::error_code ec;
    std::filesystem::create_directories(saveDir_, ec);
    if (ec) return "cannot create the save folder " + saveDir_.string() + ": " + ec.message();
    // A link in place of the file is refused, not followed to whatever it names.
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP) return "it is a symbolic link, which is not followed";
    if (fd < 0) return "cannot open: " + ErrorText(errno);
    struct stat info {};
    off_t size = 0;
    std::string problem;
    if (::fstat(fd, &info) != 0) {
        problem = "cannot read its size: " + ErrorText(errno);
    } else {
        size = info.st_size;
        problem = MendLastLine(fd, size, path_);
    }
    if (problem.empty()) {
        // One write per event; a partial one is cut off again so no broken line stays behind.
        ssize_t written = ::write(fd, line.data(), line.size());
        if (written != ssize_t(line.size())) {
            problem = written < 0 ? ErrorText(errno) : "only part of the line was written";
            if (::ftruncate(fd, size) != 0) problem += " (a partial line may remain)";
        }
    }
    ::close(fd);
    return problem;
}

}  // namespace engine
