#pragma once

namespace engine {

// Where a canvas is drawn: over everything, or on a plane in front of a camera. Both cover the
// screen, so screen points map onto either the same way.
enum class RenderMode {
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
};

}  // namespace engine
