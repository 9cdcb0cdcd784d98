#pragma once
// Appends each progression event as one JSON line to "analytics.jsonl" in the save folder. A
// last line left without its end by a killed run is mended when the file is opened.

#include "engine/analytics/analytics.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace engine {

class JsonlAnalytics : public Analytics {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit JsonlAnalytics(std::filesystem::path saveDir,
                            Clock clock = std::chrono::system_clock::now);

    void TrackProgression(ProgressionStatus status, const std::string& name, int score) override;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::string Append(const std::string& line) const;

    std::filesystem::path saveDir_;
    std::filesystem::path path_;
    Clock clock_;
    // The last append failed; it was reported once and every event retries.
    bool failing_ = false;
};

}  // namespace engine
