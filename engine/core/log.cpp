/*
 * Routes each line to stderr and the installed sinks, with one mutex guarding the shared settings.
 * Every setter refreshes an atomic threshold, which lets callers discard unwanted lines without
 * locking. Write decides again under the lock, copies the sink list, and delivers after unlocking,
 * so a sink may itself log or change the sinks. File output and in-memory capture are two such
 * sinks.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// One above the highest level, so no line reaches it.
constexpr int kNobody = int(LogLevel::Error) + 1;

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel minLevel = LogLevel::Info;
    LogLevel stderrMinLevel = LogLevel::Debug;
    int stderrMuted = 0;
    // The lowest level anyone takes, kept with every change: read without the lock.
    std::atomic<int> lowestWanted{int(LogLevel::Info)};

    // Call with the mutex held.
    void Refresh() {
        // Any sink lowers the threshold to Debug, as sinks have no level of their own; minLevel
        // then raises it again. With stderr muted and no sinks the result is kNobody (4), so even
        // Error (3) is unwanted.
        int lowest = kNobody;
        if (stderrMuted == 0) lowest = std::min(lowest, int(stderrMinLevel));
        if (!sinks.empty()) lowest = int(LogLevel::Debug);
        lowestWanted = std::max(lowest, int(minLevel));
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Relaxed order is enough, because this only saves formatting work: Write checks the settings
// again under the lock.
bool Log::Wanted(LogLevel level) {
    return int(level) >= State().lowestWanted.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The sinks of this thread's writes in progress, taken under the lock; a sink that logs
    // stacks its own above. Kept, so that a line allocates nothing here.
    static thread_local std::vector<std::shared_ptr<LogSink>> writing;
    // A nested Write on this thread starts where the outer one's entries end, and shrinks back to
    // here when done.
    const size_t base = writing.size();
    bool toStderr;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minLevel) return;
        writing.insert(writing.end(), s.sinks.begin(), s.sinks.end());
        toStderr = s.stderrMuted == 0 && level >= s.stderrMinLevel;
    }
    const size_t end = writing.size();
    if (toStderr)
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(message.size()),
                     message.data());
    // Indexed rather than iterated, since a sink that logs may grow the vector and move its
    // elements. The copied pointers keep each sink alive even if it is removed meanwhile.
    for (size_t i = base; i < end; ++i) writing[i]->Write(level, message);
    writing.resize(base);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
    State().Refresh();
}

// A Write that has already copied the list can still deliver to the sink after this returns.
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    State().Refresh();
}

void Log::SetStderrMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrMinLevel = level;
    State().Refresh();
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
    State().Refresh();
}

LogLevel Log::MinLevel() {
    std::lock_guard lock(State().mutex);
    return State().minLevel;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    // A count rather than a flag, so mutes nest: after two disables, one enable leaves stderr
    // still muted. Each disable needs its own enable.
    State().stderrMuted += enabled ? -1 : 1;
    State().Refresh();
}

FileLogSink::FileLogSink(const std::string& path)
    : file_(std::fopen(path.c_str(), "a")), path_(path) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (!file_) return;
    // Flushed line by line, so a failure that buffering would hide shows up with the line that met
    // it.
    const bool written =
        std::fprintf(file_, "%s %.*s\n", LogLevelName(level), int(line.size()), line.data()) >= 0 &&
        std::fflush(file_) == 0;
    if (written || failed_) return;
    failed_ = true;
    std::fprintf(stderr, "immune-run: cannot write the log file %s: %s\n", path_.c_str(),
                 std::strerror(errno));
}

// Has its own mutex because Log calls sinks without holding its lock, so lines may arrive from
// several threads at once.
class LogCapture::Sink : public LogSink {
  public:
    void Write(LogLevel level, std::string_view line) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(line)});
    }
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log::AddSink(sink_);
    Log::SetStderrEnabled(false);
}

// Undoes just this capture's mute, so an enclosing capture keeps stderr silent.
LogCapture::~LogCapture() {
    Log::SetStderrEnabled(true);
    Log::RemoveSink(sink_);
}

// Returns a copy made under the lock; the searches and counts below work on such a snapshot,
// unaffected by lines arriving meanwhile.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : Lines())
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : Lines()) n += line.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->lines.clear();
}

}  // namespace engine
