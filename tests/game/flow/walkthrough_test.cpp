// The progress walk-through of a fresh install, 10 levels with tutorial levels 0, 1 and 2,
// played end to end through the finish signals and the end panel, with the settings on disk.

#include "engine/prefs/file_prefs.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

enum class Play { Boot, Wins, Fail, Restart };

struct Row {
    const char* step;
    Play play;
    int wins;
    int requested;      // payload of the last requestLevel
    std::string level;  // the template whose instance is live
    int levelsPlayed;
    int storedIndex;        // "LevelIndex" on disk
    int storedPlayed;       // "LevelIndexPlayed" on disk, 0 while absent
    int tutorialAvailable;  // "TutorialAvailable" on disk, 1 while absent
};

const Row kWalkThrough[] = {
    {"first start", Play::Boot, 0, 0, "Level01", 1, 0, 0, 1},
    {"a fail replays the level", Play::Fail, 0, 0, "Level01", 1, 0, 0, 1},
    {"after 9 wins", Play::Wins, 9, 9, "Level10", 10, 9, 10, 1},
    {"10th win: 10 mod 10 = 0, then 0, 1, 2 skipped", Play::Wins, 1, 10, "Level04", 11, 3, 11, 0},
    {"a fail on the later pass", Play::Fail, 0, 3, "Level04", 11, 3, 11, 0},
    {"11th win", Play::Wins, 1, 4, "Level05", 12, 4, 12, 0},
    // The front asks for its authored start value; the stored index replaces it.
    {"the game restarts", Play::Restart, 0, 0, "Level05", 12, 4, 12, 0},
    {"later pass, last level", Play::Wins, 5, 9, "Level10", 17, 9, 17, 0},
    {"later pass wraps", Play::Wins, 1, 10, "Level04", 18, 3, 18, 0},
};

}  // namespace

TEST(WalkThrough, FreshInstallPlaysTutorialOnceThenCyclesThroughTheRest) {
    testing_support::TempDir saveDir;
    std::optional<flow_test::FlowScene> game;
    auto boot = [&] {
        game.reset();
        game.emplace();
        game->t.Use(std::make_unique<engine::FilePrefs>(saveDir.Path()));
        game->Boot();
    };

    for (const Row& row : kWalkThrough) {
        SCOPED_TRACE(row.step);
        switch (row.play) {
            case Play::Boot:
            case Play::Restart:
                boot();
                break;
            case Play::Wins:
                for (int i = 0; i < row.wins; ++i) game->Win();
                break;
            case Play::Fail:
                game->Fail();
                break;
        }
        auto requests = game->signals.Of({"requestLevel"});
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back(), "requestLevel(" + std::to_string(row.requested) + ")");
        EXPECT_EQ(game->LevelName(), row.level);
        EXPECT_EQ(game->LiveLevels(), 1);
        EXPECT_EQ(game->Shared("levelsPlayed"), row.levelsPlayed);
        EXPECT_EQ(game->Shared("currentLevel"), row.storedIndex);
        EXPECT_FALSE(game->GameState());
        // Every request ends in a loaded level and a started run.
        EXPECT_EQ(game->signals.Count("onLevelLoaded"), game->signals.Count("requestLevel"));
        EXPECT_EQ(game->signals.Count("OnGameplayStart"), game->signals.Count("requestLevel"));

        engine::FilePrefs disk(saveDir.Path());
        EXPECT_EQ(disk.GetInt("LevelIndex", -1), row.storedIndex);
        EXPECT_EQ(disk.GetInt("LevelIndexPlayed", 0), row.storedPlayed);
        EXPECT_EQ(disk.GetInt("TutorialAvailable", 1), row.tutorialAvailable);
    }
    EXPECT_EQ(game->t.log.Count(engine::LogLevel::Error), 0);
}
