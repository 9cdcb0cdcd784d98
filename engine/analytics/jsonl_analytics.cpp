#include "engine/analytics/jsonl_analytics.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string Iso8601(std::chrono::system_clock::time_point time) {
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}",
                       fmt::gmtime(std::chrono::system_clock::to_time_t(time)));
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// A crash during an earlier append can leave a line without its end; start on a fresh line.
bool EndsInsideALine(int fd, off_t size) {
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path saveDir, Clock clock)
    : saveDir_(std::move(saveDir)), path_(saveDir_ / "analytics.jsonl"), clock_(std::move(clock)) {}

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
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open: " + ErrorText(errno);
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0) {
        problem = "cannot read its size: " + ErrorText(errno);
    } else {
        std::string text = EndsInsideALine(fd, info.st_size) ? "\n" + line : line;
        // One write per event; a partial one is cut off again so no broken line stays behind.
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written != ssize_t(text.size())) {
            problem = written < 0 ? ErrorText(errno) : "only part of the line was written";
            if (::ftruncate(fd, info.st_size) != 0) problem += " (a partial line may remain)";
        }
    }
    ::close(fd);
    return problem;
}

}  // namespace engine
