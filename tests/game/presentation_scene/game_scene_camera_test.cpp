// The camera direction of the committed game scene, driven by the game's own signals: the intro
// on the start of the race, the race shot, the win shot at the finish of the level being played,
// the end shot on a loss, a shake on every virus the player takes; and the spinning pickups.

#include "engine/backend/game_systems.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/camera_noise.h"
#include "engine/camera_rig/state_driven_camera.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using nlohmann::json;

namespace {

struct GameScene {
    explicit GameScene(int levelIndex = 0) {
        t.world.prefs().SetInt("LevelIndex", levelIndex);
        AddGameSystems(t.world);
        t.assets.LoadAll(t.diag);
        EXPECT_FALSE(t.diag.HasErrors()) << t.diag.Format();
        std::ifstream file(std::string(IMMUNE_SOURCE_DIR) + "/assets/scenes/game.json");
        t.LoadScene(json::parse(file));
        t.Step(2);  // start-up, then the first level's announcement
    }

    template <class T>
    T& Get(const std::string& path) {
        T* c = t.world.Find(path)->GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    void Raise(const std::string& signal) { t.Asset<Signal>(signal).Raise(); }
    void Seconds(float s) { t.Step(int(s * 60.f + 0.5f)); }
    Object* Level() { return t.Asset<SharedObject>("currentLevelObject").Value().Get(); }
    Object* FinishCentre() {
        Object* found = nullptr;
        Level()->VisitTree([&](Object& o) {
            if (o.tag == "EndTrackCenter") found = &o;
        });
        return found;
    }
    const VirtualCameraBase* Live() {
        return t.world.FindComponent<CameraBrain>()->ActiveVirtualCamera();
    }
    const VirtualCameraBase* RaceShot() {
        return Get<StateDrivenCamera>("CameraDirector/RaceShots").LiveChild();
    }
    const VirtualCameraBase* Shot(const std::string& path) {
        return &Get<VirtualCameraBase>("CameraDirector/" + path);
    }

    testing_support::TestWorld t;
};

}  // namespace

TEST(GameSceneCamera, IntroThenRaceShotThenWinShotAtThisLevelsFinish) {
    GameScene game;
    EXPECT_EQ(game.Live(), game.Shot("RaceShots"));
    game.t.Step();
    EXPECT_EQ(game.RaceShot(), game.Shot("RaceShots/Intro"));
    game.Seconds(1.5f);
    EXPECT_EQ(game.RaceShot(), game.Shot("RaceShots/Track"));
    game.Seconds(1.5f);
    // Behind and above the runner, looking ahead of it.
    const Transform& view = game.t.world.Find("MainCamera")->transform;
    const Transform& runner = game.t.world.Find("Player")->transform;
    EXPECT_GT(view.Position().y, runner.Position().y + 4.f);
    EXPECT_LT(glm::dot(view.Position() - runner.Position(), runner.Forward()), -5.f);
    EXPECT_GT(glm::dot(view.Forward(), runner.Forward()), 0.7f);

    Object* firstFinish = game.FinishCentre();
    ASSERT_NE(firstFinish, nullptr);
    game.Raise("ReachedEndTrack");
    game.t.Step();
    EXPECT_EQ(game.Live(), game.Shot("WinShot"));
    EXPECT_EQ(game.Shot("WinShot")->follow.Get(), firstFinish);
    EXPECT_EQ(game.Shot("WinShot")->lookAt.Get(), firstFinish);
    game.Seconds(2.f);
    EXPECT_EQ(game.RaceShot(), game.Shot("RaceShots/End"));
    EXPECT_FALSE(game.t.world.FindComponent<CameraBrain>()->IsBlending());
    EXPECT_NEAR(glm::distance(game.t.world.Find("MainCamera")->transform.Position(),
                              firstFinish->transform.Position()),
                glm::length(vec3(2.4f, 2.8f, -2.9f)), 0.05f);

    // The next level: back on the race shot at once, without a sweep from the old finish; the
    // win shot aimed at the new finish.
    game.Raise("OnHideEndGamePanel");
    game.t.Step(3);
    EXPECT_EQ(game.Live(), game.Shot("RaceShots"));
    EXPECT_EQ(game.RaceShot(), game.Shot("RaceShots/Intro"));
    EXPECT_FALSE(game.t.world.FindComponent<CameraBrain>()->IsBlending());
    EXPECT_LT(glm::distance(game.t.world.Find("MainCamera")->transform.Position(),
                            game.t.world.Find("Player")->transform.Position()),
              glm::length(vec3(5, 2.5f, 7)) + 1.f);
    EXPECT_EQ(game.Shot("WinShot")->follow.Get(), game.FinishCentre());
    EXPECT_NE(game.FinishCentre(), firstFinish);
    EXPECT_EQ(game.t.log.Count(LogLevel::Error), 0);
}

TEST(GameSceneCamera, ALossStaysOnTheRaceShotsAndShowsTheEndShot) {
    GameScene game;
    game.Seconds(2.f);
    for (int i = 0; i < 3; ++i) game.Raise("enemyReachedEndTrack");
    game.Raise("ReachedEndTrack");
    game.t.Step();
    EXPECT_EQ(game.Live(), game.Shot("RaceShots"));
    EXPECT_EQ(game.RaceShot(), game.Shot("RaceShots/End"));
}

TEST(GameSceneCamera, EveryVirusThePlayerTakesShakesTheRaceShotForAMoment) {
    GameScene game;
    game.Seconds(2.f);
    CameraNoise& noise = game.Get<CameraNoise>("CameraDirector/RaceShots/Track");
    EXPECT_EQ(noise.amplitudeGain, 0.f);
    game.Raise("CollectedVirus");
    EXPECT_GT(noise.amplitudeGain, 0.f);
    game.Seconds(0.2f);
    EXPECT_GT(noise.amplitudeGain, 0.f);
    game.Seconds(0.2f);
    EXPECT_EQ(noise.amplitudeGain, 0.f);
}

// Clearly in sight: on screen, before the fog has swallowed it; clearly out: well off the screen's
// sides, behind the camera or past the fog.
bool InSight(const Camera& camera, const Object& pickup) {
    const vec3 v = camera.WorldToViewportPoint(pickup.transform.Position());
    return v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f && v.z > 1.f && v.z < 100.f;
}
bool OutOfSight(const Camera& camera, const Object& pickup) {
    const vec3 v = camera.WorldToViewportPoint(pickup.transform.Position());
    return v.z < -5.f || v.z > 200.f || (v.z > 1.f && std::abs(v.x - 0.5f) > 1.5f);
}

// Pickups in sight spin and bob; those out of sight hold still until the camera comes by.
TEST(GameScenePickups, PickupsOfTheLiveLevelMoveWhereTheCameraSeesThem) {
    // A raced level: on the tutorial every virus behind the camera was taken and is growing back.
    GameScene game(3);
    game.Seconds(5.f);
    const Camera& camera = game.Get<Camera>("MainCamera");
    for (const char* tag : {"Health", "Virus"}) {
        SCOPED_TRACE(tag);
        Object* seen = nullptr;
        Object* unseen = nullptr;
        for (Object* pickup : game.t.world.FindAllWithTag(tag)) {
            if (InSight(camera, *pickup)) seen = pickup;
            if (OutOfSight(camera, *pickup)) unseen = pickup;
        }
        ASSERT_NE(seen, nullptr);
        ASSERT_NE(unseen, nullptr);
        const Transform& seenMesh = seen->Find("Mesh")->transform;
        const Transform& unseenMesh = unseen->Find("Mesh")->transform;
        const quat seenBefore = seenMesh.LocalRotation();
        const vec3 unseenBefore = unseenMesh.LocalPosition();
        game.t.Step(10);
        EXPECT_GT(Angle(seenMesh.LocalRotation(), seenBefore), 5.f);
        EXPECT_EQ(unseenMesh.LocalPosition(), unseenBefore);
    }
}
