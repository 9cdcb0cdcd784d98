/*
 * Copies the surface's framebuffer into memory as tightly packed RGBA8 and reverses its rows,
 * leaving that framebuffer bound.
 */
#include "engine/render/gl/gl_surface.h"

#include "engine/render/gl/gl.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> GlSurface::ReadPixels() const {
    const vec2 size = Size();
    const int w = int(size.x), h = int(size.y);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom up; files and people read top down.
    std::vector<uint8_t> flipped(pixels.size());
    // Whole rows move, so pixels keep their left-to-right order: with h = 3, row 0 lands in row 2
    // and row 1 stays.
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(size_t(y) * row), row,
                    flipped.begin() + std::ptrdiff_t(size_t(h - 1 - y) * row));
    return flipped;
}

}  // namespace engine
