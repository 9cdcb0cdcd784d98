#pragma once

namespace engine {

// How an image shows a fill amount below 1.
enum class FillMethod {
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial90,    // a quarter sweep around a corner
    Radial180,   // a half sweep around the bottom edge's middle
    Radial360,   // a full sweep around the centre
};

}  // namespace engine
