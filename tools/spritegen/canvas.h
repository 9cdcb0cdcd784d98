#pragma once
// An RGBA canvas that shapes are painted onto with anti-aliased edges. Shapes are signed
// distance functions in pixels (negative inside), so every edge gets exact coverage; colours are
// sRGB with straight alpha, blended "over" in premultiplied form.

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace spritegen {

using glm::vec2;
using glm::vec3;
using glm::vec4;

using Shape = std::function<float(vec2)>;
using Paint = std::function<vec4(vec2)>;

class Canvas {
  public:
    Canvas(int width, int height);

    // Paints `paint` where `shape` is; `soften` > 0 widens the edge into a blur of that many
    // pixels (shadows, glows).
    void Fill(const Shape& shape, const Paint& paint, float soften = 0.f);
    // Paints with a coverage mask (0..1 per pixel, `maskWidth` wide) whose top left is at (x, y).
    void FillMask(const std::vector<float>& mask, int maskWidth, int x, int y, const Paint& paint);

    // Composites `other` over this canvas with its top left at (x, y).
    void Stamp(const Canvas& other, int x, int y);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Straight-alpha RGBA8 rows, top first. Fully transparent pixels take the colour of the
    // nearest painted one, so that filtering at the edges does not darken them.
    std::vector<uint8_t> Rgba() const;
    vec4 At(int x, int y) const;  // premultiplied

  private:
    void Blend(int x, int y, vec4 colour, float coverage);

    int width_, height_;
    std::vector<vec4> pixels_;  // premultiplied
};

// Colours from 0xRRGGBB (sRGB).
vec4 Colour(uint32_t rgb, float alpha = 1.f);
Paint Solid(uint32_t rgb, float alpha = 1.f);
// From `top` at y0 to `bottom` at y1, clamped outside.
Paint Vertical(uint32_t top, uint32_t bottom, float y0, float y1, float alpha = 1.f);
// `rgb` whose alpha falls from `alpha` at `centre` to 0 at `radius`, smoothly.
Paint Radial(uint32_t rgb, vec2 centre, float radius, float alpha);

// Shapes, in pixels; y grows downwards.
Shape Circle(vec2 centre, float radius);
Shape RoundedRect(vec2 min, vec2 max, float radius);
Shape Capsule(vec2 a, vec2 b, float radius);
Shape Polygon(std::vector<vec2> points);
// Points with a rounded outline `radius` wide around the polygon.
Shape RoundedPolygon(std::vector<vec2> points, float radius);
// The ring between `inner` and `outer` radius, only where the angle (radians, 0 = +x, clockwise
// on screen) is within `halfAngle` of `direction`; rounded ends.
Shape Arc(vec2 centre, float radius, float thickness, float direction, float halfAngle);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Grow(Shape shape, float by);  // outline outwards (or inwards for negative `by`)
Shape Offset(Shape shape, vec2 by);

}  // namespace spritegen
