/*
 * Holds the fast lookup from distance to time against a plain linear scan of the same table, and
 * asks for the same float bit for bit. Each table supplies its own probe distances, crowded around
 * its entries, where a search is likeliest to pick the wrong neighbour. Tables come from built
 * tracks, from hand-written lists and from an unsorted list handed to a track. The fast search is
 * compared directly only on tables first shown to be ascending; for the unsorted one the track
 * itself must give the scan's answer.
 */
#include "game/track/lut_search.h"
#include "game/track/track.h"
#include "tests/game/track/track_fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace game {
namespace {

using engine::vec3;

// Same float, bit for bit (NaN matches NaN).
::testing::AssertionResult SameFloat(float a, float b) {
    // Plain equality would take 0 and -0 as the same and a NaN as different from itself.
    if (std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
        (std::isnan(a) && std::isnan(b))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// Every table distance, its neighbouring floats, midpoints, random values over and beyond
// the range, and the special values.
std::vector<float> ProbeDistances(const std::vector<LUTElement>& lut) {
    std::vector<float> probes = {0.f,
                                 -0.f,
                                 -1.f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min()};
    for (std::size_t i = 0; i < lut.size(); ++i) {
        float d = lut[i].Distance;
        // The floats just below and above an entry fall into different intervals, which exposes an
        // off-by-one or a swapped < and <=.
        probes.insert(probes.end(), {d, std::nextafter(d, -INFINITY), std::nextafter(d, INFINITY)});
        if (i + 1 < lut.size()) probes.push_back((d + lut[i + 1].Distance) * 0.5f);
    }
    // An empty table has no last entry, so 1 stands in to keep the random range from collapsing.
    float last = lut.empty() ? 1.f : lut.back().Distance;
    // The fixed seed repeats the same probes on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-0.1f * last, 1.1f * last);
    for (int i = 0; i < 2000; ++i) probes.push_back(spread(random));
    return probes;
}

void ExpectSameSearch(const std::vector<LUTElement>& lut) {
    // Ascending order is the precondition of the fast search. A failure here leaves only this
    // helper; the calling test goes on.
    ASSERT_TRUE(DistancesAscending(lut));
    for (float dx : ProbeDistances(lut)) {
        EXPECT_TRUE(SameFloat(TimeFromDistanceAscending(lut, dx), TimeFromDistanceLinear(lut, dx)))
            << "dx " << dx;
    }
}

TEST(LutSearch, FastSearchMatchesTheLinearScanOnBuiltTables) {
    for (int resolution : {1, 2, 7, 64}) {
        Track track = testing::WindingTrack(12);
        track.EvaluateParameters(resolution, true);
        SCOPED_TRACE(resolution);
        ExpectSameSearch(track.GetLUT());
        // The same comparison again through the track's own methods, which choose the search
        // themselves.
        for (float dx : ProbeDistances(track.GetLUT())) {
            EXPECT_TRUE(
                SameFloat(track.GetTimeFromDistance(dx), track.GetTimeFromDistanceLinear(dx)));
        }
    }
}

TEST(LutSearch, FastSearchMatchesOnRepeatedDistances) {
    // Zero-length segments and a control on its anchor give runs of equal distances.
    Track track = testing::TrackOf({{0, 0, 0},
                                    {0, 0, 0},
                                    {0, 0, 1},
                                    {0, 0, 2},
                                    {0, 0, 2},
                                    {0, 0, 2},
                                    {0, 0, 2},
                                    {1, 0, 3},
                                    {2, 0, 3},
                                    {3, 0, 3},
                                    {3, 0, 3},
                                    {3, 0, 3},
                                    {3, 0, 3}});
    // Thirteen points make four cubic segments. The second and fourth have all their points in one
    // place, so the distance stands still across their samples.
    track.EvaluateParameters(16, true);
    ExpectSameSearch(track.GetLUT());

    // Each pair is a time, then a distance. The tables cover a single entry, a flat table, runs of
    // equal distances at the start, middle and end, negative distances and infinite ones.
    const std::vector<std::vector<LUTElement>> synthetic = {
        {{0.f, 0.f}},
        {{0.f, 0.f}, {1.f, 0.f}},
        {{0.f, 0.f}, {0.5f, 0.f}, {1.f, 0.f}, {1.5f, 2.f}},
        {{0.f, 1.f}, {1.f, 1.f}, {2.f, 1.f}, {3.f, 3.f}, {4.f, 3.f}, {5.f, 3.f}, {6.f, 4.f}},
        {{0.f, -2.f}, {1.f, -2.f}, {2.f, 5.f}, {3.f, 5.f}},
        {{0.f, 0.f}, {1.f, 1.f}, {2.f, INFINITY}, {3.f, INFINITY}},
    };
    for (const auto& lut : synthetic) {
        SCOPED_TRACE(lut.size());
        ExpectSameSearch(lut);
    }
}

TEST(LutSearch, FirstMatchWinsAtEqualDistances) {
    const std::vector<LUTElement> lut = {
        {0.f, 0.f}, {1.f, 1.f}, {2.f, 1.f}, {3.f, 1.f}, {4.f, 2.f}};
    EXPECT_EQ(TimeFromDistanceLinear(lut, 1.f), 1.f);
    EXPECT_EQ(TimeFromDistanceAscending(lut, 1.f), 1.f);
    // At exactly 1 the first of the three equal entries answers, giving time 1. Just past it the
    // interval starts at the last of them, so 1.5 lies halfway between times 3 and 4.
    EXPECT_EQ(TimeFromDistanceAscending(lut, 1.5f), 3.5f);
}

// Equal neighbours and an empty table count as ascending. A NaN does not, since every ordered
// comparison with it is false.
TEST(LutSearch, AscendingCheck) {
    EXPECT_TRUE(DistancesAscending({}));
    EXPECT_TRUE(DistancesAscending(std::vector<LUTElement>{{0.f, 0.f}, {1.f, 0.f}, {2.f, 3.f}}));
    EXPECT_FALSE(DistancesAscending(std::vector<LUTElement>{{0.f, 0.f}, {1.f, 2.f}, {2.f, 1.f}}));
    EXPECT_FALSE(DistancesAscending(std::vector<LUTElement>{{0.f, 0.f}, {1.f, NAN}, {2.f, 1.f}}));
}

TEST(LutSearch, TrackWithAStoredUnsortedTableUsesTheScan) {
    // A table read from a file may be anything; the track must still answer as the scan does.
    std::vector<LUTElement> lut = {{0.f, 0.f}, {0.25f, 2.f}, {0.5f, 1.f}, {0.75f, 3.f}};
    // The distances go 0, 2, 1, 3, so a distance of 1.5 lies in all three intervals. A bisecting
    // search could settle on a different one than the scan does.
    Track track(Track(vec3(0.f)).Points(), false, lut, 3.f, {true});
    for (float dx : ProbeDistances(lut)) {
        EXPECT_TRUE(SameFloat(track.GetTimeFromDistance(dx), TimeFromDistanceLinear(lut, dx)))
            << dx;
    }
}

}  // namespace
}  // namespace game
