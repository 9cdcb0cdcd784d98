/*
 * Stores reported progressions in memory, where a test can read them back in order.
 */
#pragma once
// Keeps every event, for tests.

#include "engine/analytics/analytics.h"

#include <vector>

namespace engine {

class MemoryAnalytics : public Analytics {
  public:
    struct Event {
        ProgressionStatus status;
        std::string name;
        int score;
        bool operator==(const Event&) const = default;
    };

    void TrackProgression(ProgressionStatus status, const std::string& name, int score) override;

    // The reference tracks later events, but recording one may invalidate references to elements.
    const std::vector<Event>& Events() const { return events_; }

  private:
    std::vector<Event> events_;
};

}  // namespace engine
