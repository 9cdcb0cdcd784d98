// The loader's frames, held loads, reloads and bad requests.

#include "engine/vars/list_asset.h"
#include "engine/vars/signal.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

using flow_test::FlowScene;

namespace {

// The frames at which a level object was published and at which a level was announced.
struct LoadFrames {
    // Minus one stands for "not yet"; the first Step runs frame 1, so it cannot be mistaken for a
    // real frame.
    int created = -1;
    int announced = -1;

    // The listeners keep this object's address and the local reference's target, so it must stay
    // where it is, and alive, while the game steps.
    explicit LoadFrames(FlowScene& game) {
        auto& world = game.t.world;
        game.t.Asset<engine::SharedObject>("currentLevelObject")
            .AddChangeListener([&](const engine::Ref<engine::Object>& level) {
                // An empty reference means the level was taken away, not published, and must not
                // overwrite the frame of the last creation.
                if (level) created = world.time.frameCount;
            });
        game.t.Asset<engine::Signal>("onLevelLoaded").AddListener([&] {
            announced = world.time.frameCount;
        });
    }
};

}  // namespace

TEST(LevelLoader, FirstLoadAnnouncesOneFrameAfterCreatingTheLevel) {
    FlowScene game;
    game.Load();
    // Attached between Load and the first Step: earlier the scene is not there, later the creation
    // in frame 1 would be missed.
    LoadFrames frames(game);
    game.Step(1);
    EXPECT_EQ(game.LevelName(), "Level01");
    EXPECT_EQ(frames.created, 1);
    EXPECT_EQ(frames.announced, -1);
    game.Step(1);
    EXPECT_EQ(frames.announced, 2);
}

TEST(LevelLoader, ReloadDestroysTheLiveLevelThenCreatesAFreshCopy) {
    FlowScene game;
    game.Boot();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // track is held as well, to prove that the children go with the root.
    engine::Ref<engine::Object> old = game.Level();
    engine::Ref<engine::Object> oldTrack = old->Find("Track");
    LoadFrames frames(game);

    game.Raise("reload");  // after frame 2
    game.Step(1);
    // A single frame both removes the old level and creates the new one, in frame 3; the
    // announcement follows in frame 4.
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldTrack);
    EXPECT_EQ(frames.created, 3);
    EXPECT_EQ(frames.announced, -1);
    game.Step(1);
    EXPECT_EQ(frames.announced, 4);
    EXPECT_EQ(game.LevelName(), "Level01");
    EXPECT_EQ(game.LiveLevels(), 1);
}

TEST(LevelLoader, HeldLoadsWaitForTheReleaseAndTakeTheLastRequest) {
    FlowScene game;
    // The release signal must exist before Load, because the binding added below refers to it by
    // name.
    game.t.assets.Create<engine::Signal>("levelReleased");
    game.Load([](nlohmann::json& scene) {
        flow_test::ComponentFields(scene, "LevelManager",
                                   "LevelLoaderAsync")["waitSignalBeforeLoad"] = true;
        scene["bindings"].push_back({{"signal", "levelReleased"},
                                     {"target", "LevelManager:LevelLoaderAsync"},
                                     {"handler", "LoadAfterSignal"}});
    });
    game.Step(3);
    // Start-up's own request is already held by now. Each later one replaces it, so the release
    // loads index 5, which is Level06, and announces one level instead of three.
    game.Raise("dataLoaded", 3);
    game.Raise("dataLoaded", 5);
    game.Step(3);
    EXPECT_EQ(game.LevelName(), "");

    game.Raise("levelReleased");
    game.Step(2);
    EXPECT_EQ(game.LevelName(), "Level06");
    EXPECT_EQ(game.signals.Count("onLevelLoaded"), 1);

    // Nothing is held any more.
    game.Raise("levelReleased");
    game.Step(3);
    EXPECT_EQ(game.signals.Count("onLevelLoaded"), 1);
    EXPECT_EQ(game.LiveLevels(), 1);
}

namespace {

struct BadRequest {
    int index;
    const char* failure;
};

class BadIndex : public testing::TestWithParam<BadRequest> {};

}  // namespace

TEST_P(BadIndex, KeepsTheLiveLevelAndAnnouncesNothing) {
    const BadRequest& r = GetParam();
    FlowScene game;
    // Emptying the entry keeps the list at ten items, so index 3 is in range and yet has no
    // template. Boot is not disturbed, as it loads index 0.
    game.t.Asset<engine::ObjectList>("levelSet").items[3].Reset();
    game.Boot();
    engine::Object* live = game.Level();
    // This signal hands the index straight to the loader, which refuses one outside the list. A
    // forced start index, by contrast, is wrapped before it gets here.
    game.Raise("dataLoaded", r.index);
    game.Step(3);
    // The same address means that the level was left alone, not destroyed and made again. The
    // single announcement is the one from Boot.
    EXPECT_EQ(game.Level(), live);
    EXPECT_EQ(game.LiveLevels(), 1);
    EXPECT_EQ(game.signals.Count("onLevelLoaded"), 1);
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Error,
                                    "routine on LevelManager (LevelLoaderAsync) failed"));
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Error, r.failure)) << r.failure;
}

// Valid indices run from 0 to 9, so 10 is the first one past the end and -1 the first one before
// the start.
INSTANTIATE_TEST_SUITE_P(LevelLoader, BadIndex,
                         testing::Values(BadRequest{10, "out of range of 'levelSet'"},
                                         BadRequest{-1, "out of range of 'levelSet'"},
                                         BadRequest{
                                             3, "item 3 of 'levelSet' names no level template"}));

class LoadUnderWay : public testing::TestWithParam<int> {};

// With one frame between the requests Level03 already exists but is not announced, so the new
// request has to remove it. The two announcements are those of Boot and Level05.
TEST_P(LoadUnderWay, ANewRequestReplacesItAndOneLevelRemains) {
    FlowScene game;
    game.Boot();
    game.Raise("dataLoaded", 2);
    game.Step(GetParam());
    game.Raise("dataLoaded", 4);
    game.Step(3);
    EXPECT_EQ(game.LevelName(), "Level05");
    EXPECT_EQ(game.LiveLevels(), 1);
    EXPECT_EQ(game.signals.Count("onLevelLoaded"), 2);
}

// Same frame; and after the first request's level was created.
INSTANTIATE_TEST_SUITE_P(FramesBetween, LoadUnderWay, testing::Values(0, 1));

TEST(LevelLoader, MissingPublishedLevelStopsBeforeCreatingAnything) {
    FlowScene game;
    game.Boot([](nlohmann::json& scene) {
        flow_test::ComponentFields(scene, "LevelManager", "LevelLoaderAsync")
            .erase("currentLevelObject");
    });
    // Live levels are counted by their track tags because the shared reference would be empty in
    // either case, even if a level had been created and left unpublished.
    EXPECT_EQ(game.LiveLevels(), 0);
    EXPECT_EQ(game.signals.Count("onLevelLoaded"), 0);
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Error,
                                    "(LevelLoaderAsync) failed: missing reference"));
}
