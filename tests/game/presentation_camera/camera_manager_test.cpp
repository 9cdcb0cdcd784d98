// The race shot and the win shot: priorities on the level-loaded and win signals, the win shot
// aimed at the finish of the level being played, and a level without a finish centre.

#include "game/presentation/camera_manager.h"
#include "engine/camera_rig/virtual_camera.h"
#include "tests/game/presentation_camera/camera_world.h"

using namespace camera_test;
using nlohmann::json;

namespace {

// The win shot starts with an offset but no target, because the finish belongs to a level made
// later; the manager has to fill it in. The bindings tie both signals to the manager's handlers,
// so tests raise signals and do not call the handlers themselves.
struct Director : CameraWorld {
    Director() {
        LoadAssets(json::parse(R"({"assets": [{"type": "Signal", "name": "onLevelLoaded"},
                                              {"type": "Signal", "name": "OnLevelWin"}]})"));
        LoadScene(json::parse(R"({"scene": "shots", "objects": [
          {"name": "Runner", "position": [0, 0, 3]},
          {"name": "Director", "components": [{"type": "CameraManager", "fields": {
            "winCamera": "Win:VirtualCamera", "followCamera": "Follow:VirtualCamera"}}]},
          {"name": "Follow", "components": [{"type": "VirtualCamera", "fields": {
            "follow": "Runner", "lookAt": "Runner", "followOffset": [0, 5, -8]}}]},
          {"name": "Win", "components": [{"type": "VirtualCamera", "fields": {
            "followOffset": [0, 3, 6], "followSpace": "World"}}]}],
         "bindings": [
          {"signal": "onLevelLoaded", "target": "Director:CameraManager", "handler": "OnLevelLoaded"},
          {"signal": "OnLevelWin", "target": "Director:CameraManager", "handler": "OnLevelWin"}]})"));
    }
    // A level with its finish centre, as the loader makes one; the last level goes first.
    Object& Level(vec3 finish) {
        // The old centre goes with its level, which leaves one object with the EndTrackCenter tag
        // for the manager to find.
        if (level) world.Destroy(*level);
        level = &world.CreateObject("Level");
        Object& centre = world.CreateObject("EndTrackCenter", level);
        centre.tag = "EndTrackCenter";
        centre.transform.SetPosition(finish);
        Step();
        return centre;
    }

    VirtualCamera& Follow() { return Get<VirtualCamera>("Follow"); }
    VirtualCamera& Win() { return Get<VirtualCamera>("Win"); }

    // The level now in the world, which owns it; null until the first one is made.
    Object* level = nullptr;
};

}  // namespace

TEST(CameraManager, RaceShotOnEveryLevelLoadWinShotAtTheFinishOnAWin) {
    Director t;
    // The rows share one world, so each starts from what the row before left behind. Views are
    // target plus offset: the race shot sits at (0, 0, 3) + (0, 5, -8) = (0, 5, -5), the first win
    // shot at (0, 0, 100) + (0, 3, 6) = (0, 3, 106).
    const struct {
        const char* step;
        vec3 finish;  // a new level with this finish centre first, unless zero
        const char* raise;
        int winPriority, followPriority;
        vec3 view;
    } steps[] = {
        {"level 1 loads", vec3(0, 0, 100), "onLevelLoaded", 0, 1, vec3(0, 5, -5)},
        {"level 1 won", vec3(0), "OnLevelWin", 1, 0, vec3(0, 3, 106)},
        {"level 2 loads", vec3(20, 0, 150), "onLevelLoaded", 0, 1, vec3(0, 5, -5)},
        {"level 2 won", vec3(0), "OnLevelWin", 1, 0, vec3(20, 3, 156)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // Rows with a new level expect its centre as the target as soon as the load signal is
        // raised. Win rows make no level and expect the target the shot already has, so a win must
        // not change it.
        Object* centre = s.finish == vec3(0) ? t.Win().follow.Get() : &t.Level(s.finish);
        t.Raise(s.raise);
        EXPECT_EQ(t.Win().priority, s.winPriority);
        EXPECT_EQ(t.Follow().priority, s.followPriority);
        EXPECT_EQ(t.Win().follow.Get(), centre);
        EXPECT_EQ(t.Win().lookAt.Get(), centre);
        // Priorities change during the signal, but the camera moves only with a step. Blends last
        // 0 s in this world, so one frame is enough to arrive at the new shot.
        t.Step();
        ExpectNear(t.View(), s.view);
    }
}

TEST(CameraManager, WithoutAFinishCentreTheHandlersFailAndKeepThePrioritiesTheyHadSet) {
    Director t;
    // A value neither handler sets, so the 0 found below proves that the load handler wrote the
    // priorities before it failed on the missing centre.
    t.Win().priority = 5;
    t.Raise("onLevelLoaded");
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "CameraManager.OnLevelLoaded on Director (CameraManager) failed: "
                               "no object tagged \"EndTrackCenter\""));
    EXPECT_EQ(t.Win().priority, 0);
    EXPECT_EQ(t.Follow().priority, 1);

    // Here the failure must leave both priorities as they were. A handler that raised the win shot
    // first would put a shot without a target on screen.
    t.Raise("OnLevelWin");
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "CameraManager.OnLevelWin on Director"));
    EXPECT_EQ(t.Win().priority, 0);
    EXPECT_EQ(t.Follow().priority, 1);
    t.Step();
    // With 1 against 0 the race shot stays live after both failures.
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), &t.Follow());
}
