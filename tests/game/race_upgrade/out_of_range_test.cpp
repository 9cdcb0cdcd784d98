// Rung indices and pickup counters outside their range, as bad data can set them: nothing
// overflows, a level load still starts the runner on rung 0, a step from outside the ladder is
// refused with the rung named.

#include "engine/ui/image.h"
#include "engine/vars/shared_value.h"
#include "game/race/base_runner_manager.h"
#include "game/race/enemy_manager.h"
#include "game/race/health_bar.h"
#include "tests/game/race_upgrade/ladder_scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <tuple>

using ladder_test::LadderScene;

namespace {

// Must differ from every real expected index. INT_MIN itself is a starting index in the table
// below, hence the offset.
constexpr int kUnchanged = INT_MIN + 7;  // marks "the index stays where it was"

struct OutOfRange {
    const char* name;
    int index;  // the rung index the runner stands on
    // Receives the runner's name as well as the scene, so that one row can serve the player and a
    // rival.
    std::function<void(LadderScene&, const std::string&)> act;
    int rung;           // the index afterwards, or kUnchanged
    const char* error;  // "" when nothing may be logged
};

void PrintTo(const OutOfRange& o, std::ostream* os) {
    *os << o.name;
}

// Writes the index directly, past the manager's own steps, which could never reach such values.
// The cast is needed because the manager hands out a pointer to const.
void SetIndex(LadderScene& scene, const std::string& runner, int index) {
    auto& manager = scene.Component<game::BaseRunnerManager>(runner);
    const_cast<engine::SharedInt*>(manager.RungIndex())->SetValue(index);
}

class RungIndex : public testing::TestWithParam<std::tuple<const char*, OutOfRange>> {};

}  // namespace

// No level is loaded first, so the planted index is still in place when the action runs.
TEST_P(RungIndex, NeverOverflows) {
    const auto& [runner, o] = GetParam();
    LadderScene scene;
    SetIndex(scene, runner, o.index);
    o.act(scene, runner);
    EXPECT_EQ(scene.Rung(runner), o.rung == kUnchanged ? o.index : o.rung);
    // The streamed text is evaluated only when an expectation fails, so in the else branch the
    // first log line is read only when there is one.
    if (*o.error)
        EXPECT_TRUE(scene.t.log.Contains(engine::LogLevel::Error, o.error))
            << (scene.t.log.Lines().empty() ? "nothing logged" : scene.t.log.Lines()[0].text);
    else
        EXPECT_TRUE(scene.t.log.Lines().empty()) << scene.t.log.Lines()[0].text;
}

// Calls the step directly, without a pickup. From INT_MAX, adding one would be signed overflow,
// which is undefined, so the index has to stay put.
const auto kIncrease = [](LadderScene& s, const std::string& r) {
    s.Component<game::BaseRunnerManager>(r).IncreaseLevel();
};
// The mirror case: subtracting one from INT_MIN would overflow.
const auto kDecrease = [](LadderScene& s, const std::string& r) {
    s.Component<game::BaseRunnerManager>(r).DecreaseLevel();
};
// The runner is ignored because the load signal is raised for the whole scene.
const auto kLoad = [](LadderScene& s, const std::string&) { s.LoadLevel(); };
// Through the handler, as a pickup would, so that a failure is logged.
const auto kFifthHealth = [](LadderScene& s, const std::string& r) {
    // With four already counted, the single pickup that follows is the fifth and asks for a step.
    s.Component<game::BaseRunnerManager>(r).collectedHealthCount = 4;
    s.Collect(r, "H");
};

// Beyond the top, a climb is stopped silently like any climb at the top, and a drop below the
// bottom likewise. A climb from INT_MIN would not overflow, but it starts outside the ladder, so
// it is refused with an error naming the rung. A load ignores the old index and gives 0 from
// either extreme.
INSTANTIATE_TEST_SUITE_P(
    Extremes, RungIndex,
    testing::Combine(
        testing::Values("Player", "Rival1"),
        testing::Values(OutOfRange{"ClimbFromTheTopOfInt", INT_MAX, kIncrease, kUnchanged, ""},
                        OutOfRange{"DropFromTheBottomOfInt", INT_MIN, kDecrease, kUnchanged, ""},
                        OutOfRange{"LoadFromTheTopOfInt", INT_MAX, kLoad, 0, ""},
                        OutOfRange{"LoadFromTheBottomOfInt", INT_MIN, kLoad, 0, ""},
                        OutOfRange{"ClimbFromTheBottomOfIntIsRefused", INT_MIN, kFifthHealth,
                                   kUnchanged,
                                   "rung -2147483648 is outside the ladder of 3 rungs"})),
    [](const auto& info) {
        // Gives names such as Player_LoadFromTheTopOfInt. GoogleTest needs them unique and made of
        // letters, digits and underscores only.
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// The index left behind has no entry in the ladder, so there are no props of an old rung to look
// up. Rung 0 must come up alone, and without the effect, as at any load.
TEST(RungIndex, LoadFromOutsideTheLadderShowsRungZeroAlone) {
    LadderScene scene;
    SetIndex(scene, "Rival1", INT_MAX);
    scene.LoadLevel();
    EXPECT_EQ(scene.CurrentRung("Rival1"), &scene.LadderRung("Rival1", 0));
    EXPECT_EQ(scene.Props("Rival1"), std::vector<std::string>{"Cap"});
    EXPECT_EQ(scene.EffectPlays("Rival1"), 0);
}

namespace {

// The first two numbers are planted in the counters before the pickups; the last three values are
// what must be found afterwards.
struct Counter {
    const char* name;
    int health;
    int virus;
    const char* pickups;
    int rung;
    int healthAfter;
    int virusAfter;
};

void PrintTo(const Counter& c, std::ostream* os) {
    *os << c.name;
}

class PickupCounter : public testing::TestWithParam<Counter> {};

}  // namespace

TEST_P(PickupCounter, IsBroughtIntoItsRangeBeforeCounting) {
    const Counter& c = GetParam();
    LadderScene scene;
    scene.LoadLevel();
    auto& manager = scene.Component<game::BaseRunnerManager>("Rival1");
    // Planted after the load and written straight into the public fields, as bad data would.
    manager.collectedHealthCount = c.health;
    manager.collectedVirusCount = c.virus;
    scene.Collect("Rival1", c.pickups);
    EXPECT_EQ(scene.Rung("Rival1"), c.rung);
    EXPECT_EQ(manager.collectedHealthCount, c.healthAfter);
    EXPECT_EQ(manager.collectedVirusCount, c.virusAfter);
}

// A counter at INT_MAX is treated as one short of a full step, so one health pickup reaches rung 1
// and leaves 0. One at INT_MIN restarts from zero, so four health pickups leave 4 and no step. The
// virus row at INT_MAX climbs first, because a drop from rung 0 would be refused and could not be
// seen.
INSTANTIATE_TEST_SUITE_P(
    Counts, PickupCounter,
    testing::Values(Counter{"HealthAtTheTopOfIntCompletesAStep", INT_MAX, 0, "H", 1, 0, 0},
                    Counter{"HealthAtTheBottomOfIntStartsFromZero", INT_MIN, 0, "HHHH", 0, 4, 0},
                    Counter{"VirusAtTheTopOfIntCompletesAStep", 0, INT_MAX, "HHHHHV", 0, 0, 0},
                    Counter{"VirusAtTheBottomOfIntStartsFromZero", 0, INT_MIN, "V", 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HealthBarCount, StaysFullAtTheTopOfInt) {
    LadderScene scene;
    scene.LoadLevel();
    auto& bar = scene.Component<game::HealthBar>("HUD/Bar");
    // One more step from here would overflow, so the level must hold its value while the fill
    // stays at exactly 1.
    bar.currentLevel = INT_MAX;
    scene.Raise("barStep");
    scene.t.Step(30);
    EXPECT_EQ(bar.currentLevel, INT_MAX);
    EXPECT_FLOAT_EQ(scene.Component<engine::Image>("HUD/Bar").fillAmount, 1.f);
}
