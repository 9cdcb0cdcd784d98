// The game scene pauses when the game loses focus, and comes back paused with the panel open.

#include "engine/input/input.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/game_world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct FocusScene {
    testing_support::GameWorld game{0};

    void LoseFocus() {
        game.services.input.PushFocusLost();
        game.Step();
    }
    bool PanelOpen() { return game.assets.Find<SharedBool>("isPauseOpen")->Value(); }
    bool PanelShown() { return game.world.Find("PauseCanvas/PausePanel")->ActiveInHierarchy(); }
    float TimeScale() const { return game.world.time.timeScale; }
    void Raise(const char* signal) { game.assets.Find<Signal>(signal)->Raise(); }
};

}  // namespace

TEST(FocusLoss, PausesTheRaceWithThePanelOpenAndStaysSo) {
    FocusScene s;
    s.game.RunIntoRace(1.0);
    s.LoseFocus();
    EXPECT_TRUE(s.PanelOpen());
    EXPECT_TRUE(s.PanelShown());
    EXPECT_EQ(s.TimeScale(), 0.f);
    // Losing it again while paused (back from a minimised window, hidden again) keeps it open.
    s.LoseFocus();
    s.game.Step(10);
    EXPECT_TRUE(s.PanelOpen());
    EXPECT_EQ(s.TimeScale(), 0.f);
    // The player resumes as from any pause.
    s.Raise("resumeClicked");
    s.game.Step();
    EXPECT_FALSE(s.PanelOpen());
    EXPECT_EQ(s.TimeScale(), 1.f);
}

TEST(FocusLoss, DoesNothingOnceTheLevelHasEnded) {
    FocusScene s;
    s.game.RunIntoRace(1.0);
    s.Raise("ReachedEndTrack");
    s.game.Step(5);
    s.LoseFocus();
    EXPECT_FALSE(s.PanelOpen());
    EXPECT_EQ(s.TimeScale(), 1.f);
}
