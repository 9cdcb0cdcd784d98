#pragma once
// A uniform hash grid of cubic cells. A box is filed in every cell it touches, so a pair is
// tested only when the two share a cell, and a box that keeps to its cells costs nothing to move.
// Boxes spanning too many cells (the road, a finish volume) are kept aside and tested against all.

#include "engine/physics/broad_phase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>

namespace engine {

class GridBroadPhase : public BroadPhase {
  public:
    // Pick a cell a little larger than the typical collider.
    explicit GridBroadPhase(float cellSize = 4.f);

    void FindPairs(std::vector<std::pair<int, int>>& out) const override;
    void Query(const Aabb& box, std::vector<int>& out) const override;

  protected:
    void OnInserted(int id) override;
    void OnMoved(int id) override;
    void OnRemoving(int id) override;

  private:
    struct CellRange {
        glm::ivec3 lo{0};
        glm::ivec3 hi{-1};
        bool operator==(const CellRange&) const = default;
        int64_t Count() const;
    };
    struct Cell {
        uint64_t key = 0;
        std::vector<int> ids;
    };

    CellRange RangeOf(const Aabb& box) const;
    bool IsLarge(const CellRange& range) const;
    void File(int id, const CellRange& range);
    void Unfile(int id, const CellRange& range);
    template <class F>
    static void ForEachCell(const CellRange& range, F&& f);

    float inverseCellSize_;
    std::vector<CellRange> ranges_;  // by id
    std::vector<int> large_;
    std::vector<Cell> cells_;
    std::unordered_map<uint64_t, size_t> cellIndex_;
};

}  // namespace engine
