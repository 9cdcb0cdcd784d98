#pragma once
// Progression events on the browser console, one JSON object per event, where the page (or a
// test) can read them.

#include "engine/analytics/analytics.h"

namespace engine {

class ConsoleAnalytics : public Analytics {
  public:
    void TrackProgression(ProgressionStatus status, const std::string& name, int score) override;
};

}  // namespace engine
