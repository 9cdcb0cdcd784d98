#pragma once
// Log levels and sinks. Every line goes to all installed sinks; stderr is installed by default.

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
  public:
    // Whether a line of this level would reach anyone: lines nobody takes are not even formatted.
    static bool Wanted(LogLevel level);
    static void Write(LogLevel level, std::string_view message);
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Lines below this level are dropped before they reach any sink.
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // Stops or restarts the default stderr sink (tests capture instead).
    static void SetStderrEnabled(bool enabled);
    // Lines below this level reach the other sinks but not stderr.
    static void SetStderrMinLevel(LogLevel level);
};

template <class... A>
void LogDebug(fmt::format_string<A...> f, A&&... a) {
    if (Log::Wanted(LogLevel::Debug))
        Log::Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
    if (Log::Wanted(LogLevel::Info))
        Log::Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
    if (Log::Wanted(LogLevel::Warning))
        Log::Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
    if (Log::Wanted(LogLevel::Error))
        Log::Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// Appends every line to a file ("LEVEL message"). A line that cannot be written (a full disk) is
// said once on stderr.
class FileLogSink : public LogSink {
  public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

  private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;  // said once on stderr; later lines are still tried
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects lines while it lives; silences stderr meanwhile so test output stays readable.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

  private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
