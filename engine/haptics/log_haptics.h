#pragma once
// Haptics without a device: each request becomes a debug log line and an entry that tests read.

#include "engine/haptics/haptics.h"

#include <string>
#include <vector>

namespace engine {

class LogHaptics : public Haptics {
  public:
    struct Request {
        enum class Kind { Pattern, Continuous, Stop };
        Kind kind;
        HapticPattern pattern;  // None for the continuous kinds
        HapticPulse pulse;
    };

    // The latest requests, oldest first; older ones are dropped beyond this many.
    static constexpr size_t kKept = 1024;
    const std::vector<Request>& Requests() const { return requests_; }
    void Clear() { requests_.clear(); }

  protected:
    void Vibrate(HapticPattern pattern, const HapticPulse& pulse) override;
    void VibrateContinuous(const HapticPulse& pulse) override;
    void Stop() override;

  private:
    void Record(const Request& request);
    // Room for kKept from the start: a request allocates nothing.
    std::vector<Request> requests_ = [] {
        std::vector<Request> kept;
        kept.reserve(kKept);
        return kept;
    }();
};

}  // namespace engine
