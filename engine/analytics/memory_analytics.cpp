/*
 * Appends each reported progression to a vector, in call order.
 */
#include "engine/analytics/memory_analytics.h"

namespace engine {

void MemoryAnalytics::TrackProgression(ProgressionStatus status, const std::string& name,
                                       int score) {
    events_.push_back({status, name, score});
}

}  // namespace engine
