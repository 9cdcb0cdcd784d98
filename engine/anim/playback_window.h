#pragma once
// Whether playback moving from one time to another this frame passed a point: an event's time,
// or an exit time. Works forwards and backwards.

namespace engine {

struct PlaybackWindow {
    float from = 0.f;
    float to = 0.f;
    bool includesFrom = false;  // the first frame of a state also covers its start time

    // point repeats every period when period > 0 (looping clips).
    bool Passes(float point, float period = 0.f) const;
};

}  // namespace engine
