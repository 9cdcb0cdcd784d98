#pragma once

namespace engine {

// How a canvas finds its scale factor.
enum class CanvasScaleMode {
    ConstantPixelSize,    // the authored scaleFactor
    ScaleWithScreenSize,  // the screen against the reference resolution
    // The screen's shorter side against the reference's: a portrait layout keeps its size when
    // the screen turns to landscape or square, so it fits by height there.
    ScaleWithShorterSide,
};

}  // namespace engine
