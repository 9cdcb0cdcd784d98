/*
 * Grows a point set by trying random candidates around points already placed until every spawn
 * point has used up its tries. A candidate that passes IsValid joins the result, the spawn list
 * and the grid together, and a spawn point whose tries all fail is dropped. The grid refers to
 * points by their place in the result, so the result may only be appended to while the loop runs.
 */
#include "game/utility/poisson_disc_sampling.h"

#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace game {

namespace {
// A grid this many cells wide would not fit in memory on a phone.
constexpr double kMaxCells = 64.0 * 1024.0 * 1024.0;
}  // namespace

std::vector<engine::vec2> PoissonDiscSampling::GeneratePoints(engine::Random& random, float radius,
                                                              engine::vec2 sampleRegionSize,
                                                              int numSamplesBeforeRejection) {
    if (!(radius > 0.f) || !std::isfinite(radius))
        throw std::invalid_argument("Poisson disc radius must be above 0, got " +
                                    std::to_string(radius));
    if (!(sampleRegionSize.x >= 0.f && sampleRegionSize.y >= 0.f) ||
        !std::isfinite(sampleRegionSize.x) || !std::isfinite(sampleRegionSize.y))
        throw std::invalid_argument("Poisson disc region sides must be at least 0");
    // With cells of radius/sqrt(2) a cell can hold at most one accepted point.
    const float cellSize = radius / 1.4142135f;
    // Counted in double so that the size can be checked before the casts to int and the
    // allocation. With radius 1 and a 10 x 10 region the cell is 0.7071 wide, so each side needs
    // ceil(14.14) = 15 cells, 225 in all.
    const double cellsX = std::ceil(double(sampleRegionSize.x) / cellSize);
    const double cellsY = std::ceil(double(sampleRegionSize.y) / cellSize);
    if (cellsX * cellsY > kMaxCells)
        throw std::invalid_argument("Poisson disc region is too large for its radius");
    Grid grid{int(cellsX), int(cellsY), {}};
    grid.cells.assign(size_t(grid.width) * size_t(grid.height), 0);

    std::vector<engine::vec2> points;
    // The centre only seeds the search and is not itself a result. Candidates start a full radius
    // away from it, so a 1 x 1 region with radius 1 gives no points: its corners are only 0.707
    // from the centre.
    std::vector<engine::vec2> spawnPoints{sampleRegionSize * 0.5f};
    while (!spawnPoints.empty()) {
        const int spawnIndex = random.Range(0, int(spawnPoints.size()));
        const engine::vec2 centre = spawnPoints[size_t(spawnIndex)];
        bool accepted = false;
        for (int i = 0; i < numSamplesBeforeRejection; ++i) {
            const float angle = random.Value() * 3.1415927f * 2.f;
            const engine::vec2 dir(std::sin(angle), std::cos(angle));
            const engine::vec2 candidate = centre + dir * random.Range(radius, 2.f * radius);
            if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid)) {
                points.push_back(candidate);
                spawnPoints.push_back(candidate);
                // Written after the push, so the new size is the 1-based index of this point.
                grid.At(int(candidate.x / cellSize), int(candidate.y / cellSize)) =
                    int(points.size());
                accepted = true;
                break;
            }
        }
        if (!accepted) spawnPoints.erase(spawnPoints.begin() + spawnIndex);
    }
    return points;
}

bool PoissonDiscSampling::IsValid(engine::vec2 candidate, engine::vec2 sampleRegionSize,
                                  float cellSize, float radius,
                                  const std::vector<engine::vec2>& points, Grid& grid) {
    // Written so that NaN coordinates fail too.
    if (!(candidate.x >= 0.f && candidate.x < sampleRegionSize.x && candidate.y >= 0.f &&
          candidate.y < sampleRegionSize.y))
        return false;
    const int cx = int(candidate.x / cellSize);
    const int cy = int(candidate.y / cellSize);
    // Two cells each way are enough: a point three cells off is at least two whole cells away,
    // 1.414 radius, while one two cells off can be as near as 0.707 radius.
    for (int x = std::max(0, cx - 2); x <= std::min(cx + 2, grid.width - 1); ++x)
        for (int y = std::max(0, cy - 2); y <= std::min(cy + 2, grid.height - 1); ++y) {
            const int index = grid.At(x, y);
            if (index == 0) continue;
            const engine::vec2 d = candidate - points[size_t(index - 1)];
            if (glm::dot(d, d) < radius * radius) return false;
        }
    return true;
}

}  // namespace game
