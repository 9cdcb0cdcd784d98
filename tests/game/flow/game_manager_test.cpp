// The race outcome, the game state its listeners read, and the requests on closing the panel.

#include "game/flow/game_manager.h"
#include "engine/vars/signal.h"
#include "game/flow/level_data.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using flow_test::FlowScene;

namespace {

// One finish and its expected result: how many rivals cross before the player, and whether that
// still counts as a win.
struct Outcome {
    int rivalsAhead;
    bool won;
};

class OutcomeRule : public testing::TestWithParam<Outcome> {};

}  // namespace

// The outcome picks which request closing the panel raises, and exactly one of the two may appear.
// The signal is raised directly, without stepping frames, because the requests are raised within
// that same call.
TEST_P(OutcomeRule, PodiumWinsFourthPlaceFails) {
    const Outcome o = GetParam();
    FlowScene game;
    game.Boot();
    game.Finish(o.rivalsAhead);
    EXPECT_EQ(game.GameState(), o.won);
    EXPECT_EQ(game.signals.Count("OnLevelWin"), o.won ? 1 : 0);
    EXPECT_EQ(game.signals.Count("OnLevelFail"), o.won ? 0 : 1);

    game.Raise("OnHideEndGamePanel");
    EXPECT_EQ(game.signals.Of({"RequestNextLevel", "RequestReloadLevel"}),
              (std::vector<std::string>{o.won ? "RequestNextLevel" : "RequestReloadLevel"}));
}

// Two and three rivals ahead sit on either side of the limit: third place still wins, fourth does
// not.
INSTANTIATE_TEST_SUITE_P(RivalsAhead, OutcomeRule,
                         testing::Values(Outcome{0, true}, Outcome{2, true}, Outcome{3, false},
                                         Outcome{5, false}));

// The outcome is decided when the player crosses. The later rivals still raise the count, 1 + 3 =
// 4, which would be a loss if it were judged again, yet the state stays won. Loading the next
// level sets the count back to zero.
TEST(GameManager, RivalsFinishingAfterThePlayerChangeNothingUntilTheNextLoad) {
    FlowScene game;
    game.Boot();
    game.Finish(1);
    for (int i = 0; i < 3; ++i) game.Raise("enemyReachedEndTrack");
    EXPECT_TRUE(game.GameState());
    EXPECT_EQ(game.t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd, 4);

    game.CloseEndPanel();
    EXPECT_EQ(game.LevelName(), "Level02");
    EXPECT_EQ(game.t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd, 0);
}

// With no finish the game state is still false from the start of play, so closing the panel asks
// for a reload. The first requestLevel(0) in the list comes from booting, the second from the
// reload.
TEST(GameManager, ClosingWithoutAnOutcomeReloadsTheSameLevel) {
    FlowScene game;
    game.Boot();
    engine::Object* first = game.Level();
    game.CloseEndPanel();
    EXPECT_EQ(
        game.signals.Of({"RequestNextLevel", "RequestReloadLevel", "requestLevel"}),
        (std::vector<std::string>{"requestLevel(0)", "RequestReloadLevel", "requestLevel(0)"}));
    EXPECT_EQ(game.LevelName(), "Level01");
    // The level has the same name but is a new object; the old pointer is only compared, never
    // followed.
    EXPECT_NE(game.Level(), first);
}

// Three rivals are counted before the reload. If that count survived, two more would make five and
// the player would lose; the win shows that it began again from zero.
TEST(GameManager, ReloadDuringARunResetsTheCountAndStartsAgain) {
    FlowScene game;
    game.Boot();
    for (int i = 0; i < 3; ++i) game.Raise("enemyReachedEndTrack");
    game.Raise("reload");
    // A reload needs two frames before gameplay has started again.
    game.Step(2);
    EXPECT_EQ(game.signals.Count("OnGameplayStart"), 2);
    game.Finish(2);
    EXPECT_TRUE(game.GameState());
}

// Each listener notes the game state at the moment its signal is raised, so the handlers must
// write the state before they raise. Raising first would record the value left by the previous
// outcome.
TEST(GameManager, OutcomeListenersReadTheNewGameState) {
    FlowScene game;
    game.Load();
    std::vector<std::string> seen;
    // The listeners go in between Load and the first step; after Boot the first OnGameplayStart
    // would already have passed. The signal name is captured by copy because the loop variable is
    // gone by the time they run.
    for (std::string signal : {"OnGameplayStart", "OnLevelWin", "OnLevelFail"})
        game.t.Asset<engine::Signal>(signal).AddListener(
            [&, signal] { seen.push_back(signal + (game.GameState() ? " true" : " false")); });
    game.Step(2);
    game.Finish(0);
    // A second crossing decides again with the count as it stands.
    for (int i = 0; i < 3; ++i) game.Raise("enemyReachedEndTrack");
    // The count is now three, so this crossing turns the earlier win into a loss.
    game.Raise("ReachedEndTrack");
    game.Raise("reload");
    game.Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnGameplayStart false", "OnLevelWin true",
                                              "OnLevelFail false", "OnGameplayStart false"}));
}

// The fields are erased from the scene before it loads, leaving the references empty. The state
// must still follow each outcome, with none of the four signals raised and no warning or error
// logged.
TEST(GameManager, UnassignedOptionalSignalsAreSkippedSilently) {
    FlowScene game;
    game.Boot([](nlohmann::json& scene) {
        auto& fields = flow_test::ComponentFields(scene, "GameManager", "GameManager");
        for (const char* optional :
             {"OnGameplayStart", "OnLevelWin", "OnLevelFail", "OnLevelRetry"})
            fields.erase(optional);
    });
    game.Finish(0);
    EXPECT_TRUE(game.GameState());
    game.Find<game::GameManager>().LevelRetry();
    EXPECT_TRUE(game.GameState());
    // The first finish added no rivals, so these three bring the count to exactly three, a loss.
    game.Finish(3);
    EXPECT_FALSE(game.GameState());
    EXPECT_EQ(game.signals.Of({"OnGameplayStart", "OnLevelWin", "OnLevelFail", "OnLevelRetry"}),
              std::vector<std::string>{});
    // Info lines (the haptics of the outcome) are no failure.
    EXPECT_EQ(game.t.log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(game.t.log.Count(engine::LogLevel::Error), 0);
}

// Retry is called directly on the component. It only announces itself: a state won before the call
// is still won after it.
TEST(GameManager, RetryRaisesItsSignalAndKeepsTheState) {
    FlowScene game;
    game.Boot();
    game.Finish(0);
    game.Find<game::GameManager>().LevelRetry();
    EXPECT_EQ(game.signals.Count("OnLevelRetry"), 1);
    EXPECT_TRUE(game.GameState());
}

namespace {

// A required field to leave out, the handler that must then fail, and the raises that must not
// happen. An entry in silent may carry a payload, as in requestLevel(1), to rule out that one
// raise while the boot's requestLevel(0) is allowed.
struct MissingWiring {
    const char* field;
    int rivalsAhead;             // before the player crosses; then the panel closes
    const char* failingHandler;  // named in the error line
    std::vector<std::string> silent;
};

class RequiredWiring : public testing::TestWithParam<MissingWiring> {};

}  // namespace

// A required reference has to be checked before a handler raises anything, or listeners would act
// on a half-finished step. The failure ends up in the log and the raise returns normally, so the
// test can go on to close the panel and check every signal afterwards.
TEST_P(RequiredWiring, MissingReferenceEndsTheHandlerBeforeAnythingIsRaised) {
    const MissingWiring& m = GetParam();
    FlowScene game;
    game.Boot([&](nlohmann::json& scene) {
        flow_test::ComponentFields(scene, "GameManager", "GameManager").erase(m.field);
    });
    game.Finish(m.rivalsAhead);
    game.Raise("OnHideEndGamePanel");
    for (const std::string& signal : m.silent) EXPECT_EQ(game.signals.Count(signal), 0) << signal;
    // The line names the handler, the object and the component, so the broken wiring can be found
    // from the log alone.
    EXPECT_TRUE(game.t.log.Contains(
        engine::LogLevel::Error,
        std::string(m.failingHandler) + " on GameManager (GameManager) failed"));
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Error, "missing reference"));
}

// No rivals cross first in these cases, so with complete wiring each would be a win that leads on
// to requestLevel(1).
INSTANTIATE_TEST_SUITE_P(GameManager, RequiredWiring,
                         testing::Values(MissingWiring{"gameState",
                                                       0,
                                                       "GameManager.OnLevelLoaded",
                                                       {"OnGameplayStart", "OnLevelWin",
                                                        "RequestNextLevel", "RequestReloadLevel"}},
                                         MissingWiring{
                                             "levelData",
                                             0,
                                             "GameManager.OnReachedEnd",
                                             {"OnGameplayStart", "OnLevelWin", "OnLevelFail"}},
                                         MissingWiring{"RequestNextLevel",
                                                       0,
                                                       "GameManager.OnHideEndGamePanel",
                                                       {"RequestReloadLevel", "requestLevel(1)"}},
                                         // Both requests are required whichever the outcome.
                                         MissingWiring{"RequestReloadLevel",
                                                       0,
                                                       "GameManager.OnHideEndGamePanel",
                                                       {"RequestNextLevel", "requestLevel(1)"}}));

// The game scene itself is not loaded here; a small scene naming the base type is enough, and the
// refusal is looked for in the loader's diagnostics.
TEST(GameManager, BaseGameManagerCannotBeCreatedFromSceneData) {
    FlowScene game;
    game.t.LoadScene(nlohmann::json::parse(R"({"scene": "probe", "objects": [
        {"name": "Manager", "components": [{"type": "BaseGameManager"}]}]})"),
                     true);
    EXPECT_NE(game.t.diag.Format().find("'BaseGameManager' is abstract"), std::string::npos)
        << game.t.diag.Format();
}
