#pragma once

namespace engine {

// How a canvas finds its scale factor.
enum class CanvasScaleMode {
    ConstantPixelSize,    // the authored scaleFactor
    ScaleWithScreenSize,  // the screen against the reference resolution
};

}  // namespace engine
