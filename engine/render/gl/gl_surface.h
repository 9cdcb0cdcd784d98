#pragma once
// Where the device's frames end up: a window's back buffer or an offscreen framebuffer. The GL
// context is current on the calling thread for the surface's whole life.

#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace engine {

class GlSurface {
  public:
    virtual ~GlSurface() = default;
    // Drawable size in pixels.
    virtual vec2 Size() const = 0;
    // The framebuffer that shows (0 for a window).
    virtual uint32_t Framebuffer() const = 0;
    virtual void Present() = 0;
    // The last presented picture, RGBA8, rows from the top down.
    std::vector<uint8_t> ReadPixels() const;
};

}  // namespace engine
