// What reaches the disk while the level loop runs: every write of one step holds the whole state
// after that step, so a crash between writes can never leave the index and the played count out
// of step. And the played count stays sane at its end.

#include "engine/prefs/atomic_write.h"
#include "engine/prefs/file_prefs.h"
#include "game/flow/level_save_manager.h"
#include "tests/game/flow/flow_scene.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

using flow_test::FlowScene;
using nlohmann::json;

namespace {

// Gives the game a file store in `dir` that notes the contents of every write it makes.
void UseRecordingStore(FlowScene& game, const std::string& dir, std::vector<json>& writes) {
    auto record = [&writes](const std::filesystem::path& path, std::string_view text) {
        writes.push_back(json::parse(text));
        return engine::AtomicWrite(path, text);
    };
    game.t.Use(std::make_unique<engine::FilePrefs>(dir, record));
}

struct Step {
    const char* name;
    json before;  // settings.json before the game starts; null for none
    std::function<void(FlowScene&)> play;
    json after;  // settings.json once the step is over
};

}  // namespace

TEST(SaveStep, EveryWriteOfAStepHoldsTheWholeStateAfterIt) {
    const std::vector<Step> steps = {
        {"start-up of a fresh install", nullptr, [](FlowScene&) {}, {{"LevelIndex", 0}}},
        {"a win",
         {{"LevelIndex", 4}, {"LevelIndexPlayed", 5}},
         [](FlowScene& game) { game.Win(); },
         {{"LevelIndex", 5}, {"LevelIndexPlayed", 6}}},
        {"the win that ends the first pass",
         {{"LevelIndex", 9}, {"LevelIndexPlayed", 10}},
         [](FlowScene& game) { game.Win(); },
         {{"LevelIndex", 3}, {"LevelIndexPlayed", 11}, {"TutorialAvailable", 0}}},
        {"a fail",
         {{"LevelIndex", 4}, {"LevelIndexPlayed", 5}},
         [](FlowScene& game) { game.Fail(); },
         {{"LevelIndex", 4}, {"LevelIndexPlayed", 5}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        testing_support::TempDir dir;
        const std::string file = dir.Path() + "/settings.json";
        if (!step.before.is_null()) std::ofstream(file) << step.before.dump();
        FlowScene game;
        std::vector<json> writes;
        UseRecordingStore(game, dir.Path(), writes);
        game.Boot();
        if (!step.before.is_null()) writes.clear();  // start-up is a step of its own

        step.play(game);

        for (const json& written : writes) EXPECT_EQ(written, step.after);
        EXPECT_EQ(json::parse(testing_support::ReadFile(file)), step.after);
        EXPECT_EQ(game.t.log.Count(engine::LogLevel::Error), 0);
    }
}

TEST(SaveStep, PlayedCountStopsAtItsLargestValue) {
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", 4);
    game.t.world.prefs().SetInt("LevelIndexPlayed", INT_MAX - 1);
    game.Boot();
    game.Win();
    game.Win();

    EXPECT_EQ(game.Shared("levelsPlayed"), INT_MAX);
    EXPECT_EQ(game.t.world.prefs().GetInt("LevelIndexPlayed", 0), INT_MAX);
    EXPECT_EQ(game.LevelName(), "Level07");
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Warning, "largest"));
}
