/*
 * Holds the grid broad phase to the answers of a brute-force one. Both get the same random
 * inserts, moves and removals, and their query results are compared after being put into one
 * order. That comparison runs for several cell sizes. The short tests at the end cover boxes that
 * touch on a border, reuse of a removed id and misuse that has to throw.
 */
#include "engine/physics/brute_force_broad_phase.h"
#include "engine/physics/grid_broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace engine;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Every overlapping pair of the boxes `present`, found by querying each one's box.
Pairs SortedPairs(const BroadPhase& b, const std::vector<std::pair<int, Aabb>>& present) {
    Pairs out;
    std::vector<int> found;
    for (const auto& [id, box] : present) {
        found.clear();
        b.Query(box, found);
        // Query has to give ids in ascending order. This is where that is checked, since
        // SortedQuery sorts for itself and would not notice.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        // Two boxes find each other, so a pair is kept from the smaller id's side: 3 and 7 give
        // (3, 7) once. This also leaves out a box finding itself.
        for (int other : found)
            if (other > id) out.emplace_back(id, other);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> SortedQuery(const BroadPhase& b, const Aabb& box) {
    std::vector<int> out;
    b.Query(box, out);
    std::sort(out.begin(), out.end());
    return out;
}

// Mostly pickup-sized boxes, some long ones across many cells, a few far outside the grid.
Aabb RandomBox(std::mt19937& rng) {
    std::uniform_real_distribution<float> place(-40.f, 40.f);
    std::uniform_real_distribution<float> small(0.f, 3.f);
    std::uniform_int_distribution<int> kind(0, 19);
    // Values in braces are drawn from left to right, which keeps the random sequence well defined.
    vec3 min{place(rng), place(rng), place(rng)};
    vec3 size{small(rng), small(rng), small(rng)};
    int k = kind(rng);
    // Each special kind comes up about once in twenty boxes. Far out, near 4e8, neighbouring
    // floats are 32 apart, so adding a size of up to 3 can leave max equal to min.
    if (k == 0) size.x = 80.f;
    if (k == 1) size = vec3(60.f, 1.f, 60.f);
    if (k == 2) min *= 1e7f;
    return {min, min + size};
}

struct GridCase {
    const char* name;
    float cellSize;
};

class GridMatchesBruteForce : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridMatchesBruteForce, ThroughInsertsMovesAndRemovals) {
    // The fixed seed repeats the same run with the same standard library, so a failing round can
    // be looked at again.
    std::mt19937 rng(20240611);
    GridBroadPhase grid(GetParam().cellSize);
    BruteForceBroadPhase reference;
    const int count = 600;
    std::vector<bool> present(count, false);
    std::vector<Aabb> boxes(count);
    // Changes go through here to keep the two in step; one made to a single side would make the
    // comparison meaningless.
    auto both = [&](auto&& f) {
        f(grid);
        f(reference);
    };
    for (int id = 0; id < count; ++id) {
        boxes[size_t(id)] = RandomBox(rng);
        both([&](BroadPhase& b) { b.Insert(id, boxes[size_t(id)]); });
        present[size_t(id)] = true;
    }
    std::uniform_int_distribution<int> pick(0, count - 1);
    for (int round = 0; round < 6; ++round) {
        std::vector<std::pair<int, Aabb>> live;
        for (int id = 0; id < count; ++id)
            if (present[size_t(id)]) live.emplace_back(id, boxes[size_t(id)]);
        Pairs expected = SortedPairs(reference, live);
        // Two empty lists would compare equal and prove nothing.
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(SortedPairs(grid, live), expected) << "round " << round;
        // The probes are not stored boxes, so queries are also tried at places where nothing was
        // inserted.
        for (int q = 0; q < 20; ++q) {
            Aabb probe = RandomBox(rng);
            ASSERT_EQ(SortedQuery(grid, probe), SortedQuery(reference, probe));
        }
        for (int n = 0; n < 150; ++n) {
            int id = pick(rng);
            // A reference, so that the new box is also recorded for the live list of the next
            // round.
            Aabb& box = boxes[size_t(id)];
            if (!present[size_t(id)]) {
                box = RandomBox(rng);
                both([&](BroadPhase& b) { b.Insert(id, box); });
                present[size_t(id)] = true;
            } else if (n % 3 == 0) {
                both([&](BroadPhase& b) { b.Remove(id); });
                present[size_t(id)] = false;
            } else {
                // Small steps mostly keep a box in its cells; the others jump anywhere.
                vec3 step{0.3f, -0.2f, 0.1f};
                box = n % 2 == 0 ? Aabb{box.min + step, box.max + step} : RandomBox(rng);
                both([&](BroadPhase& b) { b.Move(id, box); });
            }
        }
    }
}

// The last argument puts the case's name into the test's name, so the names have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(CellSizes, GridMatchesBruteForce,
                         ::testing::Values(GridCase{"Fine", 0.5f}, GridCase{"Typical", 4.f},
                                           GridCase{"Coarse", 50.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridBroadPhase, TouchingBoxesOnACellBorderPair) {
    GridBroadPhase grid(4.f);
    // The first box ends at x = 4, exactly where the second begins and where cells of size 4 meet.
    // Sharing a face counts as overlapping.
    const Aabb a{{0, 0, 0}, {4, 1, 1}};
    const Aabb b{{4, 0, 0}, {5, 1, 1}};
    grid.Insert(3, a);
    grid.Insert(7, b);
    EXPECT_EQ(SortedPairs(grid, {{3, a}, {7, b}}), (Pairs{{3, 7}}));
}

TEST(GridBroadPhase, RemovedBoxesLeaveNoPairs) {
    GridBroadPhase grid(1.f);
    const Aabb big{{0, 0, 0}, {3, 3, 3}};
    const Aabb inner{{1, 1, 1}, {2, 2, 2}};
    grid.Insert(0, big);
    grid.Insert(1, inner);
    grid.Remove(0);
    grid.Remove(0);  // twice is harmless
    EXPECT_TRUE(SortedPairs(grid, {{1, inner}, {2, big}}).empty());
    // A removed id is free to be used again, here with a different box.
    grid.Insert(0, inner);
    EXPECT_EQ(SortedPairs(grid, {{0, inner}, {1, inner}}), (Pairs{{0, 1}}));
}

TEST(GridBroadPhase, RejectsMisuse) {
    EXPECT_THROW(GridBroadPhase(0.f), std::invalid_argument);
    GridBroadPhase grid;
    // Inserting an id that is present or moving one that is not is a logic error; a zero cell size
    // or a negative id is an invalid argument.
    grid.Insert(0, {});
    EXPECT_THROW(grid.Insert(0, {}), std::logic_error);
    EXPECT_THROW(grid.Move(1, {}), std::logic_error);
    EXPECT_THROW(grid.Insert(-1, {}), std::invalid_argument);
}

}  // namespace
