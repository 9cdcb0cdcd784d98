/*
 * Fills triangles into a linear colour buffer, keeping the nearest surface at each pixel, and
 * encodes to sRGB only on output. Rows are stored bottom first to match y-up screen points, so
 * Blit and Rgba flip where they deal in top-first rows. Clear has to run before the first
 * Triangle, because a new depth buffer holds zeros, which would hide anything at z = 0 or below.
 */
#include "tools/modelgen/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modelgen {

namespace {

// Twice the signed area of a, b, p: positive when p lies to the left of the line from a to b.
float Edge(glm::vec3 a, glm::vec3 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Clamps first, so overbright shading ends at 255. Linear 0.5 encodes to 188.
uint8_t ToSrgb(float linear) {
    float c = std::clamp(linear, 0.f, 1.f);
    float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
    return uint8_t(std::lround(s * 255.f));
}

}  // namespace

Raster::Raster(int width, int height)
    : width_(width),
      height_(height),
      colour_(size_t(width * height)),
      depth_(size_t(width * height)) {}

void Raster::Clear(glm::vec3 top, glm::vec3 bottom) {
    for (int y = 0; y < height_; ++y) {
        // Row 0 is the bottom; the max avoids dividing by zero in a raster one row high.
        glm::vec3 c = glm::mix(bottom, top, float(y) / float(std::max(height_ - 1, 1)));
        std::fill_n(colour_.begin() + y * width_, width_, c);
    }
    std::fill(depth_.begin(), depth_.end(), std::numeric_limits<float>::lowest());
}

void Raster::Triangle(const std::array<glm::vec3, 3>& s, const std::array<glm::vec3, 3>& colours) {
    float area = Edge(s[0], s[1], glm::vec2(s[2]));
    // Drops back faces and also zero-area triangles, which would break the division below.
    if (area <= 0.f) return;
    int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    int x1 = std::min(width_ - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    int y1 = std::min(height_ - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            float w0 = Edge(s[1], s[2], p), w1 = Edge(s[2], s[0], p), w2 = Edge(s[0], s[1], p);
            // A pixel centre exactly on an edge counts as inside, so neighbouring triangles leave
            // no gap along a shared edge.
            if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
            // Each weight belongs to the corner opposite its edge, and together they sum to 1.
            w0 /= area;
            w1 /= area;
            w2 /= area;
            float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
            size_t i = size_t(y * width_ + x);
            // At equal depth the triangle drawn first stays.
            if (z <= depth_[i]) continue;
            depth_[i] = z;
            colour_[i] = w0 * colours[0] + w1 * colours[1] + w2 * colours[2];
        }
    }
}

void Raster::Blit(const Raster& source, int factor, int x, int y) {
    int w = source.width_ / factor, h = source.height_ / factor;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            glm::vec3 sum(0.f);
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    sum += source.colour_[size_t((row * factor + dy) * source.width_ +
                                                 col * factor + dx)];
            // Here y counts down from the sheet's top while both buffers count up. With a 600-high
            // sheet, h = 300 and y = 0, the source's top row 299 lands on row 599.
            int tx = x + col, ty = height_ - 1 - (y + (h - 1 - row));
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            // Averaging happens on linear values, before sRGB encoding, so blended edges keep the
            // right brightness.
            colour_[size_t(ty * width_ + tx)] = sum / float(factor * factor);
        }
    }
}

std::vector<uint8_t> Raster::Rgba() const {
    std::vector<uint8_t> out;
    out.reserve(colour_.size() * 4);
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            glm::vec3 c = colour_[size_t(y * width_ + x)];
            out.insert(out.end(), {ToSrgb(c.x), ToSrgb(c.y), ToSrgb(c.z), 255});
        }
    }
    return out;
}

}  // namespace modelgen
