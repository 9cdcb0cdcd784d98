// The player's animation state holder: the trigger of the current situation, named by the
// current upgrade level, fired by every state operation and again at every change of level.

#include "game/presentation/animation_manager.h"

#include "engine/anim/animator.h"
#include "engine/vars/signal.h"
#include "game/flow/level_data.h"
#include "game/flow/player_level.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::AnimationStates;
using nlohmann::json;
using Triggers = std::vector<std::string>;

namespace {

// Drives the animation state holder by signals or direct calls and reads back which animator
// triggers it set. A signal reaches its handler through the scene bindings, the handler stores a
// state and sets the trigger the current rung names for it, and a rung change sets the trigger of
// the kept state again. Handlers run inside Raise and no test steps the world, so triggers stay
// set until Fired collects and clears them. Fired reports in the order of this list, so expected
// lists must follow it: cheer0 before cheerFace.
const Triggers kTriggers = {"idle0", "walk0",  "cheer0", "lose0",    "idle1",
                            "walk1", "cheer1", "lose1",  "cheerFace"};

// Puts the rung number into each name, so a fired trigger tells both the situation and the rung:
// Rung(1) walks with walk1. cheerFace has no number and does not come from the rung.
game::PlayerLevel Rung(int i) {
    game::PlayerLevel rung;
    const std::string n = std::to_string(i);
    rung.idleAnimation = "idle" + n;
    rung.walkAnimation = "walk" + n;
    rung.cheersAnimation = "cheer" + n;
    rung.loseAnimation = "lose" + n;
    return rung;
}

// One Player with an Animator and the holder, wired to four signals. The assets are loaded before
// the scene, which refers to the controller, levelData and the signals by name.
struct PlayerRunner {
    PlayerRunner() {
        json parameters = json::array();
        for (const std::string& trigger : kTriggers)
            parameters.push_back({{"name", trigger}, {"type", "Trigger"}});
        t.LoadAssets(
            {{"assets",
              {{{"type", "AnimatorController"},
                {"name", "Runner"},
                {"fields",
                 {{"graph",
                   {{"parameters", parameters},
                    {"layers", {{{"name", "Body"}, {"states", {{{"name", "Idle"}}}}}}}}}}}},
               {{"type", "LevelData"}, {"name", "levelData"}},
               {{"type", "Signal"}, {"name", "onLevelChanged"}},
               {{"type", "Signal"}, {"name", "OnGameplayStart"}},
               {{"type", "Signal"}, {"name", "OnLevelWin"}},
               {{"type", "Signal"}, {"name", "OnLevelFail"}}}}});
        t.LoadScene(
            {{"scene", "runner"},
             {"objects",
              {{{"name", "Player"},
                {"components",
                 {{{"type", "Animator"}, {"fields", {{"controller", "Runner"}}}},
                  {{"type", "AnimationManager"},
                   {"fields",
                    {{"animator", "Player:Animator"}, {"currentLevelData", "levelData"}}}}}}}}},
             {"bindings",
              {Binding("onLevelChanged", "OnUpgradeLevelChanged"),
               Binding("OnGameplayStart", "WalkAnimation"),
               Binding("OnLevelWin", "CheersAnimation"),
               Binding("OnLevelFail", "LoseAnimation")}}});
    }

    static json Binding(const char* signal, const char* handler) {
        return {{"signal", signal}, {"target", "Player:AnimationManager"}, {"handler", handler}};
    }

    void Raise(const std::string& signal) { t.Asset<engine::Signal>(signal).Raise(); }

    // As the player's manager does: store the rung, then announce it.
    void ChangeRung(int i) {
        // levelData keeps a pointer into rungs, so that vector must not grow or be replaced while
        // the runner is in use. at() throws for an index other than 0 or 1.
        t.Asset<game::LevelData>("levelData").currentPlayerLevel = &rungs.at(size_t(i));
        Raise("onLevelChanged");
    }

    // The triggers set since the last look, which are then cleared.
    Triggers Fired() {
        engine::Animator& animator = *t.world.Find("Player")->GetComponent<engine::Animator>();
        Triggers fired;
        for (const std::string& trigger : kTriggers)
            if (animator.GetBool(trigger)) {
                fired.push_back(trigger);
                // Without the reset, a trigger from an earlier look would be reported again and
                // hide whether it was fired anew.
                animator.ResetTrigger(trigger);
            }
        return fired;
    }

    game::AnimationManager& Holder() {
        return *t.world.Find("Player")->GetComponent<game::AnimationManager>();
    }

    testing_support::TestWorld t;
    std::vector<game::PlayerLevel> rungs = {Rung(0), Rung(1)};
};

// onEntry uses the names of rung 0 and onRungChange those of rung 1, since the test enters the
// situation on rung 0 and then moves up.
struct Situation {
    const char* enteredBy;  // a signal, or null for a holder that was never given a state
    AnimationStates state;
    Triggers onEntry;
    Triggers onRungChange;
};

class RungChange : public testing::TestWithParam<Situation> {};

}  // namespace

TEST_P(RungChange, RefiresTheSituationsTriggerWithTheNewRungsNames) {
    const Situation s = GetParam();
    PlayerRunner runner;
    runner.ChangeRung(0);
    // Announcing rung 0 already fires walk0, as the holder starts in Walk. It is dropped here so
    // that the next look shows just what the signal fired.
    runner.Fired();
    if (s.enteredBy) runner.Raise(s.enteredBy);
    EXPECT_EQ(runner.Fired(), s.onEntry);

    runner.ChangeRung(1);
    EXPECT_EQ(runner.Fired(), s.onRungChange);
    EXPECT_EQ(runner.Holder().currentAnimationState, s.state);
    // The same rung announced again fires again.
    runner.ChangeRung(1);
    EXPECT_EQ(runner.Fired(), s.onRungChange);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, RungChange,
    testing::Values(Situation{nullptr, AnimationStates::Walk, {}, {"walk1"}},
                    Situation{"OnGameplayStart", AnimationStates::Walk, {"walk0"}, {"walk1"}},
                    Situation{"OnLevelWin",
                              AnimationStates::Cheers,
                              {"cheer0", "cheerFace"},
                              {"cheer1", "cheerFace"}},
                    Situation{"OnLevelFail", AnimationStates::Lose, {"lose0"}, {"lose1"}}));

TEST(AnimationManager, EveryStateOperationFiresAgainWithoutAStateChange) {
    struct Operation {
        void (game::BaseAnimationManager::*call)();
        AnimationStates state;
        Triggers fired;
    };
    const std::vector<Operation> operations = {
        {&game::BaseAnimationManager::WalkAnimation, AnimationStates::Walk, {"walk0"}},
        {&game::BaseAnimationManager::IdleAnimation, AnimationStates::Idle, {"idle0"}},
        {&game::BaseAnimationManager::CheersAnimation,
         AnimationStates::Cheers,
         {"cheer0", "cheerFace"}},
        {&game::BaseAnimationManager::LoseAnimation, AnimationStates::Lose, {"lose0"}},
    };
    for (const Operation& op : operations) {
        PlayerRunner runner;
        runner.ChangeRung(0);
        runner.Fired();
        // The second round calls the operation with its state already set; a holder that fired
        // only on a change of state would give an empty list here.
        for (int i = 0; i < 2; ++i) {
            (runner.Holder().*op.call)();
            EXPECT_EQ(runner.Holder().currentAnimationState, op.state);
            EXPECT_EQ(runner.Fired(), op.fired);
        }
    }
}

TEST(AnimationManager, RaceFromLevelLoadToTheWin) {
    PlayerRunner runner;
    // Level load: the player's manager sets Idle directly, then announces rung 0.
    runner.Holder().currentAnimationState = AnimationStates::Idle;
    // The announcement turns the Idle written above into idle0; without that write the holder
    // would still be in Walk and fire walk0.
    runner.ChangeRung(0);
    EXPECT_EQ(runner.Fired(), Triggers{"idle0"});
    runner.Raise("OnGameplayStart");
    EXPECT_EQ(runner.Fired(), Triggers{"walk0"});
    runner.ChangeRung(1);
    EXPECT_EQ(runner.Fired(), Triggers{"walk1"});
    runner.ChangeRung(0);
    EXPECT_EQ(runner.Fired(), Triggers{"walk0"});
    runner.Raise("OnLevelWin");
    EXPECT_EQ(runner.Fired(), (Triggers{"cheer0", "cheerFace"}));
    EXPECT_TRUE(runner.t.log.Lines().empty());
}

// The value 7 belongs to none of the four states. The rung change falls back to Idle, fires idle1
// and also writes Idle back, so the odd value does not last.
TEST(AnimationManager, StateOutsideTheFourReentersIdle) {
    PlayerRunner runner;
    runner.Holder().currentAnimationState = static_cast<AnimationStates>(7);
    runner.ChangeRung(1);
    EXPECT_EQ(runner.Fired(), Triggers{"idle1"});
    EXPECT_EQ(runner.Holder().currentAnimationState, AnimationStates::Idle);
}

TEST(AnimationManager, MissingWiringFailsTheHandlerButKeepsTheNewState) {
    PlayerRunner noLevel;
    // No rung was announced, so there are no trigger names to read. The state is stored before the
    // handler fails, which is why Lose stays.
    noLevel.Raise("OnLevelFail");
    EXPECT_EQ(noLevel.Holder().currentAnimationState, AnimationStates::Lose);
    EXPECT_EQ(noLevel.Fired(), Triggers{});
    EXPECT_TRUE(noLevel.t.log.Contains(engine::LogLevel::Error, "LoseAnimation on Player"));

    PlayerRunner noAnimator;
    noAnimator.ChangeRung(0);
    // The rung is set first, so the cleared animator reference is the one thing missing.
    noAnimator.Holder().animator.Reset();
    noAnimator.Raise("OnLevelWin");
    EXPECT_EQ(noAnimator.Holder().currentAnimationState, AnimationStates::Cheers);
    EXPECT_TRUE(noAnimator.t.log.Contains(engine::LogLevel::Error, "CheersAnimation on Player"));
}
