#pragma once
// The size of the screen the game draws on, in pixels: one owner for every shell. The desktop
// shell sets it from its window or offscreen picture before the scene loads and again on every
// resize, the browser shell from its canvas, a script from its own screen line. Whatever keeps
// something derived from the size (a mapping, a field of view) compares Version() with the one it
// derived it at, so it follows resizes and rotations.

#include "engine/core/math.h"

#include <cstdint>

namespace engine {

// A portrait phone until the shell sets the real size.
class Screen {
  public:
    Screen();

    vec2 Size() const { return size_; }
    float Aspect() const { return size_.x / size_.y; }
    // Sizes without area (a minimised window) are ignored: readers divide by the size.
    void SetSize(vec2 size);
    // Grows at every change of size; a reader that saw the same version sees the same size.
    uint64_t Version() const { return version_; }

  private:
    vec2 size_;
    uint64_t version_;
};

}  // namespace engine
