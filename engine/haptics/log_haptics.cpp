/*
 * Formats each request for the debug log, then stores it through Record in a queue of bounded
 * length, with an empty pulse for a stop.
 */
#include "engine/haptics/log_haptics.h"

#include "engine/core/log.h"

namespace engine {

void LogHaptics::Record(const Request& request) {
    // Dropping before adding keeps the size within kKept: with 1024 entries held, the next request
    // pushes out the oldest.
    if (requests_.size() == kKept) requests_.pop_front();
    requests_.push_back(request);
}

void LogHaptics::Vibrate(HapticPattern pattern, const HapticPulse& pulse) {
    LogDebug("haptics: {} (strength {:.2f}, {:.3f} s)", HapticPatternName(pattern), pulse.strength,
             pulse.seconds);
    Record({Request::Kind::Pattern, pattern, pulse});
}

void LogHaptics::VibrateContinuous(const HapticPulse& pulse) {
    LogDebug("haptics: continuous (intensity {:.2f}, sharpness {:.2f}, {:.3f} s)", pulse.strength,
             pulse.sharpness, pulse.seconds);
    Record({Request::Kind::Continuous, HapticPattern::None, pulse});
}

void LogHaptics::Stop() {
    LogDebug("haptics: stop");
    Record({Request::Kind::Stop, HapticPattern::None, {}});
}

}  // namespace engine
