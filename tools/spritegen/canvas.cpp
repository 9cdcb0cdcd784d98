/*
 * Rasterises shapes into a float RGBA image and converts it to bytes. A Shape maps a point to a
 * signed distance in pixels, negative inside, and a Paint maps a point to a colour with straight
 * alpha; both are closures holding copies of their parameters, so they can be combined and outlive
 * their inputs. Fill samples them at pixel centres and Blend composites the result. Stored pixels
 * are premultiplied by alpha, which Blend, Stamp and At share, and Rgba undoes this on export.
 */
#include "tools/spritegen/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace spritegen {

namespace {

float SmoothStep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    // The lower bound on the divisor covers a segment whose ends coincide: t becomes 0 and the
    // result is the distance to that point.
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.f, 1.f);
    return glm::length(p - (a + t * ab));
}

uint8_t Byte(float v) {
    // Clamps before scaling, so values outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
    // 128.
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width * height), vec4(0.f)) {}

void Canvas::Blend(int x, int y, vec4 colour, float coverage) {
    float a = colour.w * coverage;
    if (a <= 0.f) return;
    vec4& dst = pixels_[size_t(y * width_ + x)];
    // Source-over with a premultiplied destination. White at half coverage on opaque black gives
    // (0.5, 0.5, 0.5) with alpha 0.5 + 1 * 0.5 = 1. Callers must pass x and y inside the canvas.
    dst = vec4(vec3(colour) * a, a) + dst * (1.f - a);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float soften) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            float d = shape(p);
            // Without softening, the edge is a ramp one pixel wide: a distance of -0.5 gives full
            // coverage, 0 gives half and 0.5 none. With it, the ramp reaches `soften` pixels to
            // both sides of the edge.
            float coverage = soften > 0.f ? 1.f - SmoothStep(-soften, soften, d)
                                          : std::clamp(0.5f - d, 0.f, 1.f);
            if (coverage > 0.f) Blend(x, y, paint(p), coverage);
        }
    }
}

void Canvas::FillMask(const std::vector<float>& mask, int maskWidth, int x0, int y0,
                      const Paint& paint) {
    // The height follows from the mask's size, with a row-by-row layout; an incomplete last row is
    // ignored. The max avoids a division by zero for a width of 0.
    int maskHeight = int(mask.size()) / std::max(maskWidth, 1);
    for (int my = 0; my < maskHeight; ++my) {
        for (int mx = 0; mx < maskWidth; ++mx) {
            int x = x0 + mx, y = y0 + my;
            float coverage = mask[size_t(my * maskWidth + mx)];
            if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.f) continue;
            // The paint sees canvas coordinates, not mask coordinates, so a gradient runs on
            // across several masks.
            Blend(x, y, paint(vec2(float(x) + 0.5f, float(y) + 0.5f)), coverage);
        }
    }
}

void Canvas::Stamp(const Canvas& other, int x0, int y0) {
    for (int y = 0; y < other.height_; ++y)
        for (int x = 0; x < other.width_; ++x) {
            int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            vec4 src = other.pixels_[size_t(y * other.width_ + x)];
            vec4& dst = pixels_[size_t(ty * width_ + tx)];
            // The source is already premultiplied, so it is added as it is; multiplying by its
            // alpha again would darken soft edges.
            dst = src + dst * (1.f - src.w);
        }
}

vec4 Canvas::At(int x, int y) const {
    // Returns the premultiplied value and does no bounds check.
    return pixels_[size_t(y * width_ + x)];
}

std::vector<uint8_t> Canvas::Rgba() const {
    // Straight colours, then spread the painted colours into the transparent pixels around them.
    std::vector<vec4> straight(pixels_.size());
    // Marks pixels that have a usable colour. Transparent ones would otherwise stay black, and
    // texture filtering would mix that black into the sprite's edges.
    std::vector<bool> known(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        vec4 p = pixels_[i];
        known[i] = p.w > 0.f;
        straight[i] = known[i] ? vec4(vec3(p) / p.w, p.w) : vec4(0.f);
    }
    constexpr int kSpread = 8;  // pixels; beyond that filtering never reaches
    for (int pass = 0; pass < kSpread; ++pass) {
        // New finds go into a copy, so a pass reads just the results of earlier passes and the
        // colour spreads one pixel per pass, whatever the scan order.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                size_t i = size_t(y * width_ + x);
                if (known[i]) continue;
                glm::vec3 sum(0.f);
                int count = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    size_t n = size_t(ny * width_ + nx);
                    if (!known[n]) continue;
                    sum += glm::vec3(straight[n]);
                    ++count;
                }
                if (count == 0) continue;
                // Alpha stays 0: the pixel takes on a colour but remains invisible.
                straight[i] = vec4(sum / float(count), 0.f);
                next[i] = true;
            }
        }
        known = std::move(next);
    }
    glm::vec3 average(0.f);
    float weight = 0.f;
    for (vec4 p : pixels_) {
        average += glm::vec3(p);
        weight += p.w;
    }
    // The sums are of premultiplied colours, so dividing by the total alpha weights each pixel by
    // its opacity. Opaque red and half-transparent blue give (1, 0, 0.5) / 1.5. On an empty canvas
    // the division is skipped and the colour stays black.
    if (weight > 0.f) average /= weight;
    for (std::size_t i = 0; i < straight.size(); ++i)
        if (!known[i]) straight[i] = vec4(average, 0.f);
    std::vector<uint8_t> out;
    out.reserve(straight.size() * 4);
    for (vec4 p : straight) out.insert(out.end(), {Byte(p.x), Byte(p.y), Byte(p.z), Byte(p.w)});
    return out;
}

vec4 Colour(uint32_t rgb, float alpha) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f,
            float(rgb & 0xFF) / 255.f, alpha};
}

Paint Solid(uint32_t rgb, float alpha) {
    vec4 c = Colour(rgb, alpha);
    return [c](vec2) { return c; };
}

Paint Vertical(uint32_t top, uint32_t bottom, float y0, float y1, float alpha) {
    vec4 a = Colour(top, alpha), b = Colour(bottom, alpha);
    // Above y0 and below y1 the clamp holds the end colours. The two heights must differ.
    return [=](vec2 p) { return glm::mix(a, b, std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f)); };
}

Paint Radial(uint32_t rgb, vec2 centre, float radius, float alpha) {
    vec4 c = Colour(rgb);
    return [=](vec2 p) {
        float fade = 1.f - SmoothStep(0.f, radius, glm::length(p - centre));
        // Squaring makes the glow drop faster towards its rim: at half the radius the fade is 0.5
        // and the alpha a quarter of the given one.
        return vec4(glm::vec3(c), alpha * fade * fade);
    };
}

Shape Circle(vec2 centre, float radius) {
    return [=](vec2 p) { return glm::length(p - centre) - radius; };
}

Shape RoundedRect(vec2 min, vec2 max, float radius) {
    // The box is shrunk by the radius and the distance then reduced by it, which rounds the
    // corners without enlarging the whole. For 0 to 10 with radius 2, `half` is 3, and the point
    // (10, 5) gives 2 + 0 - 2 = 0, right on the edge. The radius should not exceed half the
    // shorter side.
    vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f - vec2(radius);
    return [=](vec2 p) {
        vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

Shape Capsule(vec2 a, vec2 b, float radius) {
    return [=](vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<vec2> points) {
    return [points = std::move(points)](vec2 p) {
        float distance = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            vec2 a = points[i], b = points[j];
            distance = std::min(distance, SegmentDistance(p, a, b));
            // Counts the edges crossed by a ray towards +x; an odd count means inside, in either
            // winding. Comparing with > at both ends counts a corner shared by two edges
            // consistently and skips horizontal edges, whose division would be by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -distance : distance;
    };
}

Shape RoundedPolygon(std::vector<vec2> points, float radius) {
    // Growing rounds the corners outwards, so the result reaches `radius` beyond the given points.
    return Grow(Polygon(std::move(points)), radius);
}

Shape Arc(vec2 centre, float radius, float thickness, float direction, float halfAngle) {
    vec2 end0 =
        centre + radius * vec2(std::cos(direction - halfAngle), std::sin(direction - halfAngle));
    vec2 end1 =
        centre + radius * vec2(std::cos(direction + halfAngle), std::sin(direction + halfAngle));
    return [=](vec2 p) {
        vec2 d = p - centre;
        float angle = std::atan2(d.y, d.x) - direction;
        // Brings the difference into -pi to pi, so an arc across the atan2 seam stays whole:
        // direction pi and a point at -3.1 differ by about 0.04, not -6.24.
        angle = std::remainder(angle, 2.f * std::numbers::pi_v<float>);
        if (std::abs(angle) <= halfAngle)
            return std::abs(glm::length(d) - radius) - thickness * 0.5f;
        // Past either end the nearest end point counts, which gives the stroke round caps.
        return std::min(glm::length(p - end0), glm::length(p - end1)) - thickness * 0.5f;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](vec2 p) { return std::min(a(p), b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape from, Shape cut) {
    // Negating a distance swaps inside and outside, so this is the overlap of `from` with
    // everything outside `cut`.
    return [=](vec2 p) { return std::max(from(p), -cut(p)); };
}

Shape Grow(Shape shape, float by) {
    return [=](vec2 p) { return shape(p) - by; };
}

Shape Offset(Shape shape, vec2 by) {
    // Moving the sample point back by `by` moves the shape forward by it.
    return [=](vec2 p) { return shape(p - by); };
}

}  // namespace spritegen
