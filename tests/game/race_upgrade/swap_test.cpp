// Each rung shows its own props; the upgrade effect plays on every change but not on the
// announcement of a level load; the animation re-fires with the new rung's triggers.

#include "game/presentation/animation_manager.h"
#include "game/race/enemy_animation_manager.h"
#include "tests/game/race_upgrade/ladder_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ladder_test::LadderScene;
using Names = std::vector<std::string>;

namespace {

struct Swap {
    const char* pickups;  // collected after the first level load
    bool reload;          // then a level load
    Names props;
    int effects;
};

void PrintTo(const Swap& s, std::ostream* os) {
    *os << '"' << s.pickups << (s.reload ? "\" then a level load" : "\"");
}

class PropSwap : public testing::TestWithParam<std::tuple<const char*, Swap>> {};

}  // namespace

TEST_P(PropSwap, ShowsTheRungsPropsAndPlaysTheEffectOnChangesOnly) {
    const auto& [runner, s] = GetParam();
    LadderScene scene;
    scene.LoadLevel();
    scene.Collect(runner, s.pickups);
    if (s.reload) scene.LoadLevel();
    EXPECT_EQ(scene.Props(runner), s.props);
    EXPECT_EQ(scene.EffectPlays(runner), s.effects);
}

INSTANTIATE_TEST_SUITE_P(
    Rungs, PropSwap,
    testing::Combine(testing::Values("Player", "Rival1"),
                     testing::Values(Swap{"", false, {"Cap"}, 0},
                                     // A prop on both rungs stays.
                                     Swap{"HHHHH", false, {"Cap", "Cape"}, 1},
                                     Swap{"HHHHHHHHHH", false, {"Crown"}, 2},
                                     Swap{"HHHHHVVV", false, {"Cap"}, 2},
                                     // Refused steps swap nothing.
                                     Swap{"VVVHHHHHHHHHHHHHHH", false, {"Crown"}, 2},
                                     // The load hides the rung the runner ended on, without the
                                     // effect; the next change plays it again.
                                     Swap{"HHHHHHHHHH", true, {"Cap"}, 2},
                                     Swap{"HHHHH", true, {"Cap"}, 1})));

TEST(Swap, TheEffectPlaysAgainAfterALevelLoadAtTheFirstChange) {
    LadderScene scene;
    scene.LoadLevel();
    scene.Collect("Player", "HHHHH");
    scene.LoadLevel();
    scene.LoadLevel();
    EXPECT_EQ(scene.EffectPlays("Player"), 1);
    scene.Collect("Player", "HHHHH");
    EXPECT_EQ(scene.EffectPlays("Player"), 2);
}

TEST(Swap, ThePlayerIdlesAtALevelLoadWhileARivalKeepsItsState) {
    LadderScene scene;
    scene.LoadLevel();
    EXPECT_EQ(scene.Triggers("Player"), Names{"idle0"});
    EXPECT_EQ(scene.Component<game::AnimationManager>("Player").currentAnimationState,
              game::AnimationStates::Idle);
    // Never given a state: the rival walks on its rung 0.
    EXPECT_EQ(scene.Triggers("Rival1"), Names{"walk0"});

    auto& player = scene.Component<game::AnimationManager>("Player");
    auto& rival = scene.Component<game::EnemyAnimationManager>("Rival1");
    player.WalkAnimation();
    rival.CheersAnimation();
    scene.Triggers("Player");
    scene.Triggers("Rival1");
    scene.Collect("Player", "HHHHH");
    scene.Collect("Rival1", "HHHHH");
    EXPECT_EQ(scene.Triggers("Player"), Names{"walk1"});
    EXPECT_EQ(scene.Triggers("Rival1"), Names{"cheer1"});

    scene.LoadLevel();
    EXPECT_EQ(scene.Triggers("Player"), Names{"idle0"});
    EXPECT_EQ(scene.Triggers("Rival1"), Names{"cheer0"});
    EXPECT_EQ(rival.currentAnimationState, game::AnimationStates::Cheers);
}
