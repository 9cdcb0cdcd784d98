// The end panel announces one screen per request, after its delay of game time, from the game
// state as it stands when the delay ends.

#include "game/ui_kit/end_panel_behaviour.h"

#include "engine/core/random.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Frames of 0.1 s against a delay of 0.25 s: the screen comes with the third frame.
constexpr float kFrame = 0.1f;
constexpr int kFramesToDecide = 3;

// Builds a panel whose component is wired by asset name, and records in `shown` which screen
// signals were raised, in order. The listeners capture `this`, so an instance must stay where it
// was constructed.
struct EndPanelScene {
    // unwired: fields left out of the scene data.
    explicit EndPanelScene(float delay = 0.25f, const std::vector<std::string>& unwired = {}) {
        t.world.frameStep = kFrame;
        t.LoadAssets({{"assets",
                       {{{"type", "SharedBool"}, {"name", "gameState"}},
                        {{"type", "ConstFloat"}, {"name", "delay"}, {"fields", {{"value", delay}}}},
                        {{"type", "Signal"}, {"name", "OnLevelWin"}},
                        {{"type", "Signal"}, {"name", "OnActivateWinScreen"}},
                        {{"type", "Signal"}, {"name", "OnActivateLoseScreen"}}}}});
        json fields = {{"winPanel", "EndGamePanel/Win"},
                       {"losePanel", "EndGamePanel/Lose"},
                       {"gameState", "gameState"},
                       {"delayToShowEndPanel", "delay"},
                       {"OnActivateWinScreen", "OnActivateWinScreen"},
                       {"OnActivateLoseScreen", "OnActivateLoseScreen"}};
        // Erasing a field leaves that reference unset while the asset itself still exists, so its
        // listener would still hear a signal raised by mistake.
        for (const std::string& field : unwired) fields.erase(field);
        t.LoadScene({{"scene", "ui"},
                     {"objects",
                      {{{"name", "EndGamePanel"},
                        {"components", {{{"type", "EndPanelBehaviour"}, {"fields", fields}}}},
                        {"children", {{{"name", "Win"}}, {{"name", "Lose"}}}}}}},
                     {"bindings",
                      {{{"signal", "OnLevelWin"},
                        {"target", "EndGamePanel:EndPanelBehaviour"},
                        {"handler", "ShowPanel"}}}}});
        // The name is captured by value because the loop variable is gone by the time the signal
        // is raised.
        for (std::string screen : {"OnActivateWinScreen", "OnActivateLoseScreen"})
            t.Asset<engine::Signal>(screen).AddListener(
                [this, screen] { shown.push_back(screen); });
    }

    // OnLevelWin is raised for lost races too; only gameState tells the two apart. It is set
    // first, so the handler already sees this race's result.
    void EndRace(bool won) {
        t.Asset<engine::SharedBool>("gameState").SetValue(won);
        t.Asset<engine::Signal>("OnLevelWin").Raise();
    }

    engine::Object& Panel() { return *t.world.Find("EndGamePanel"); }

    testing_support::TestWorld t;
    std::vector<std::string> shown;
};

using Screens = std::vector<std::string>;

// The game state when the screen is requested, the state when the delay ends, and the signal
// expected.
struct Outcome {
    bool atRequest;
    bool atDecision;
    const char* screen;
};

class EndPanelOutcome : public testing::TestWithParam<Outcome> {};

}  // namespace

// After two frames 0.2 s have passed and nothing may be shown; the state is then overwritten just
// before the third frame reaches 0.3 s. The ten further frames show that the request is used up
// after one announcement.
TEST_P(EndPanelOutcome, GameStateAtTheEndOfTheDelayDecides) {
    const Outcome o = GetParam();
    EndPanelScene s;
    s.EndRace(o.atRequest);
    s.t.Step(kFramesToDecide - 1);
    EXPECT_EQ(s.shown, Screens{});
    s.t.Asset<engine::SharedBool>("gameState").SetValue(o.atDecision);
    s.t.Step();
    EXPECT_EQ(s.shown, Screens{o.screen});
    s.t.Step(10);
    EXPECT_EQ(s.shown, Screens{o.screen});
}

// The two mixed rows carry the proof: a panel that read the state at the request would give the
// opposite screen in both.
INSTANTIATE_TEST_SUITE_P(States, EndPanelOutcome,
                         testing::Values(Outcome{true, true, "OnActivateWinScreen"},
                                         Outcome{false, false, "OnActivateLoseScreen"},
                                         Outcome{true, false, "OnActivateLoseScreen"},
                                         Outcome{false, true, "OnActivateWinScreen"}));

// Raising the signal runs the handler at once, so the empty list right after it shows that even a
// zero delay waits for a frame.
TEST(EndPanelBehaviour, ZeroDelayDecidesOnTheNextFrameNotInsideTheRequest) {
    EndPanelScene s(0.f);
    s.EndRace(true);
    EXPECT_EQ(s.shown, Screens{});
    s.t.Step();
    EXPECT_EQ(s.shown, Screens{"OnActivateWinScreen"});
}

// One running frame counts 0.1 s, the 100 paused frames add nothing, the next brings 0.2 s and the
// last one 0.3 s, past the 0.25 s delay.
TEST(EndPanelBehaviour, DelayStandsStillWhileTheGameIsPaused) {
    EndPanelScene s;
    s.EndRace(true);
    s.t.Step();
    s.t.world.time.timeScale = 0.f;
    s.t.Step(100);
    EXPECT_EQ(s.shown, Screens{});
    s.t.world.time.timeScale = 1.f;
    s.t.Step(kFramesToDecide - 2);
    EXPECT_EQ(s.shown, Screens{});
    s.t.Step();
    EXPECT_EQ(s.shown, Screens{"OnActivateWinScreen"});
}

// The requests are one frame apart, so they fall due on frames 3 and 4. Both announce the lose
// screen, because the second race has already changed the shared state when the first delay ends.
TEST(EndPanelBehaviour, EachRequestAnnouncesAfterItsOwnDelay) {
    EndPanelScene s;
    s.EndRace(true);
    s.t.Step();
    s.EndRace(false);
    s.t.Step(kFramesToDecide - 1);
    EXPECT_EQ(s.shown, Screens{"OnActivateLoseScreen"});
    s.t.Step();
    EXPECT_EQ(s.shown, (Screens{"OnActivateLoseScreen", "OnActivateLoseScreen"}));
}

// Deactivation drops the waiting request for good: a full second after reactivation, four times
// the delay, still brings no screen.
TEST(EndPanelBehaviour, DeactivatedPanelAnnouncesNothing) {
    EndPanelScene s;
    s.EndRace(true);
    s.Panel().SetActive(false);
    s.t.Step(10);
    s.Panel().SetActive(true);
    s.t.Step(10);
    EXPECT_EQ(s.shown, Screens{});
}

// A second generator with the same seed predicts the screens, with 1 standing for a win. The lists
// agree only if the panel takes exactly one draw per race, in race order, from the world's
// generator.
TEST(EndPanelBehaviour, UnwiredGameStateIsLoggedAndTheScreenIsDrawnFromTheWorldsRandom) {
    constexpr int kRaces = 24;
    constexpr uint32_t kSeed = 1234;
    engine::Random random(kSeed);
    Screens expected;
    for (int i = 0; i < kRaces; ++i)
        expected.push_back(random.Range(0, 2) == 1 ? "OnActivateWinScreen"
                                                   : "OnActivateLoseScreen");

    EndPanelScene s(0.f, {"gameState"});
    // Seeded after the scene is built, so that any draws during set-up cannot shift the sequence.
    s.t.services.random.Seed(kSeed);
    for (int i = 0; i < kRaces; ++i) {
        s.t.Asset<engine::Signal>("OnLevelWin").Raise();
        s.t.Step();
    }
    EXPECT_EQ(s.shown, expected);
    // The missing reference is reported once for each race, not just the first time.
    EXPECT_EQ(s.t.log.Count(engine::LogLevel::Error), kRaces);
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Error, "gameState"));
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Error, "EndGamePanel"));
    // Both screens are reachable.
    EXPECT_NE(std::count(expected.begin(), expected.end(), "OnActivateWinScreen"), 0);
    // Guards the test itself: a seed that gave one screen only would prove little.
    EXPECT_NE(std::count(expected.begin(), expected.end(), "OnActivateLoseScreen"), 0);
}

// The race is won, so the win signal is the one this request needs. Ten frames go well beyond the
// delay, which rules out a late announcement.
TEST(EndPanelBehaviour, MissingRequiredWiringFailsTheRequestWithNothingAnnounced) {
    for (const char* field : {"delayToShowEndPanel", "OnActivateWinScreen"}) {
        SCOPED_TRACE(field);
        EndPanelScene s(0.25f, {field});
        s.EndRace(true);
        s.t.Step(10);
        EXPECT_EQ(s.shown, Screens{});
        EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Error, "EndGamePanel (EndPanelBehaviour)"));
    }
}
