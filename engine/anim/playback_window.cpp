#include "engine/anim/playback_window.h"

#include <cmath>

namespace engine {

bool PlaybackWindow::Passes(float point, float period) const {
    // The window's open end is where playback was; backwards it is the upper end.
    bool forward = from <= to;
    float low = forward ? from : to;
    float high = forward ? to : from;
    bool lowIncluded = forward ? includesFrom : true;
    bool highIncluded = forward ? true : includesFrom;
    if (period > 0.f) {
        float cycles = (low - point) / period;
        point += (lowIncluded ? std::ceil(cycles) : std::floor(cycles) + 1.f) * period;
    } else if (lowIncluded ? point < low : point <= low) {
        return false;
    }
    return highIncluded ? point <= high : point < high;
}

}  // namespace engine
