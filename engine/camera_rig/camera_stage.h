#pragma once
// The processing stages of a virtual camera, in the order they run each frame. Extensions hear
// about each one after it ran.

namespace engine {

enum class CameraStage {
    Body = 0,  // where the camera stands
    Aim,       // where it looks
    Noise,     // hand-held motion
    Finalize,  // last word for extensions
};

}  // namespace engine
