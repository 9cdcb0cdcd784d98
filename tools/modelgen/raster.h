#pragma once
// A small depth-buffered triangle filler for preview sheets: colours are linear, the output sRGB.

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace modelgen {

class Raster {
  public:
    Raster(int width, int height);

    // A vertical gradient, top to bottom, and an empty depth buffer.
    void Clear(glm::vec3 top, glm::vec3 bottom);
    // Screen points: x right and y up in pixels, z larger when nearer. Only triangles that are
    // counter-clockwise on screen are drawn; colours are blended across the triangle.
    void Triangle(const std::array<glm::vec3, 3>& screen, const std::array<glm::vec3, 3>& colours);
    // Copies `source`, shrunk by `factor` (box filter), with its top left corner at (x, y).
    void Blit(const Raster& source, int factor, int x, int y);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA8, sRGB, rows top first.
    std::vector<uint8_t> Rgba() const;

  private:
    int width_, height_;
    std::vector<glm::vec3> colour_;  // rows bottom first
    std::vector<float> depth_;
};

}  // namespace modelgen
