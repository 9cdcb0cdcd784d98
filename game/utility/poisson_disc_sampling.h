#pragma once
// Points scattered over a rectangle no closer than a radius to each other, grown outward from the
// rectangle's centre; a background grid keeps each neighbour test to a 5 x 5 block of cells.

#include "engine/core/math.h"

#include <vector>

namespace engine {
class Random;
}

namespace game {

class PoissonDiscSampling {
  public:
    // Every point lies in [0, size.x) x [0, size.y). The radius must be above 0 and both sides at
    // least 0; a side of 0 gives no points.
    static std::vector<engine::vec2> GeneratePoints(engine::Random& random, float radius,
                                                    engine::vec2 sampleRegionSize,
                                                    int numSamplesBeforeRejection = 30);

  private:
    struct Grid {
        int width = 0;
        int height = 0;
        std::vector<int> cells;  // 0 when empty, else the 1-based index of the point in it
        int& At(int x, int y) { return cells[size_t(x) * size_t(height) + size_t(y)]; }
    };

    static bool IsValid(engine::vec2 candidate, engine::vec2 sampleRegionSize, float cellSize,
                        float radius, const std::vector<engine::vec2>& points, Grid& grid);
};

}  // namespace game
