// The randomize hook draws a parameter value from the shared random generator on every entry.

#include "game/presentation/state_machine_randomize_state_bhv.h"

#include "engine/core/random.h"
#include "tests/game/presentation/hooked_animator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using nlohmann::json;

namespace {

// The blend flag picks both the parameter written and the hook's mode. Both parameters default to
// -1, outside the tested ranges, so a value the hook did not write stands out.
json Graph(int min, int max, bool blend) {
    json hook = {{"type", "StateMachineRandomizeStateBhv"},
                 {"fields",
                  {{"Min", min},
                   {"Max", max},
                   {"parameterName", blend ? "blend" : "pose"},
                   {"useBlendTree", blend}}}};
    return {{"parameters",
             {{{"name", "pose"}, {"type", "Int"}, {"default", -1}},
              {{"name", "blend"}, {"type", "Float"}, {"default", -1}}}},
            {"layers",
             {{{"name", "Body"},
               {"states", {{{"name", "Idle"}}, {{"name", "Pose"}, {"hooks", {hook}}}}}}}}};
}

// The parameter's value after each of `entries` entries into the hooked state.
std::vector<float> Draws(presentation_test::HookedAnimator& runner, bool blend, int entries) {
    engine::Animator& animator = runner.Animator();
    std::vector<float> values;
    for (int i = 0; i < entries; ++i) {
        // The value is read straight after this call with no world step between, so the hook must
        // have run by the time Play returns.
        animator.Play("Pose");
        values.push_back(blend ? animator.GetFloat("blend") : float(animator.GetInteger("pose")));
    }
    return values;
}

struct Range {
    int min;
    int max;
    bool blend;
    std::set<float> values;
};

class RandomizeRange : public testing::TestWithParam<Range> {};

}  // namespace

TEST_P(RandomizeRange, TakesEveryValueOfItsRangeAndNoOther) {
    const Range r = GetParam();
    presentation_test::HookedAnimator runner(Graph(r.min, r.max, r.blend));
    // A fixed seed keeps the 200 draws repeatable, and with at most four values per range that is
    // ample to meet each one.
    runner.t.services.random.Seed(11);
    const std::vector<float> draws = Draws(runner, r.blend, 200);
    // Comparing sets catches both a missing value and one outside the range.
    EXPECT_EQ(std::set<float>(draws.begin(), draws.end()), r.values);
}

// Without blending the values are the whole numbers from Min to Max, both included. With it they
// are k / (Max - Min) for k from 0 to Max: for 1 and 3 that is 0/2, 1/2, 2/2 and 3/2.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomizeRange,
                         testing::Values(Range{0, 3, false, {0.f, 1.f, 2.f, 3.f}},
                                         Range{2, 4, false, {2.f, 3.f, 4.f}},
                                         Range{5, 5, false, {5.f}},
                                         Range{0, 3, true, {0.f, 1.f / 3.f, 2.f / 3.f, 1.f}},
                                         // Drawn from 0, not from Min: the value may pass 1.
                                         Range{1, 3, true, {0.f, 0.5f, 1.f, 1.5f}}));

TEST(StateMachineRandomizeStateBhv, DrawsFromTheWorldsSeededRandom) {
    constexpr int kEntries = 20;
    engine::Random random(99);
    std::vector<float> expected;
    // Range leaves out its upper bound, so 8 here matches a Max of 7. One draw is expected per
    // entry, in order; an extra draw would shift the rest of the sequence.
    for (int i = 0; i < kEntries; ++i) expected.push_back(float(random.Range(2, 8)));

    presentation_test::HookedAnimator runner(Graph(2, 7, false));
    runner.t.services.random.Seed(99);
    EXPECT_EQ(Draws(runner, false, kEntries), expected);
}

TEST(StateMachineRandomizeStateBhv, BlendTreeWithoutARangeIsRefusedAndLogged) {
    // Max - Min is 0 for the first case and -1 for the second, and neither can serve as a divisor
    // for the blend value.
    for (int max : {4, 3}) {
        SCOPED_TRACE(max);
        presentation_test::HookedAnimator runner(Graph(4, max, true));
        // Still the default of -1: a refused draw leaves the parameter unwritten.
        EXPECT_EQ(Draws(runner, true, 1), std::vector<float>{-1.f});
        EXPECT_TRUE(
            runner.t.log.Contains(engine::LogLevel::Error, "StateMachineRandomizeStateBhv"));
        EXPECT_TRUE(runner.t.log.Contains(engine::LogLevel::Error, "Runner"));
    }
}
