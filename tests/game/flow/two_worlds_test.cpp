// Two games in one process, each with its own settings, random stream and screen, their frames
// interleaved: each plays exactly as it plays alone.

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/track/track_follow.h"
#include "tests/support/game_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 1500;  // start-up, a race and into the next level

struct Game {
    int levelIndex;
    uint32_t seed;
    engine::vec2 screen;

    std::unique_ptr<testing_support::GameWorld> Open() const {
        auto game = std::make_unique<testing_support::GameWorld>(levelIndex, seed);
        game->services.screen.SetSize(screen);
        return game;
    }
};

// What a frame shows of a game: where every runner is along the track and across it, the
// camera's fitted field of view, the stored progress, and where its random stream stands.
std::vector<float> Look(const testing_support::GameWorld& game) {
    std::vector<float> look;
    for (int i = 0; i < game.world.RootCount(); ++i)
        for (auto* follow : game.world.GetRoot(i).GetComponentsInChildren<game::TrackFollow>()) {
            const engine::vec3 at = follow->object().transform.Position();
            look.insert(look.end(), {follow->_dist, at.x, at.z});
        }
    if (auto* camera = game.world.FindComponent<engine::Camera>())
        look.push_back(camera->fieldOfView);
    look.push_back(float(game.world.prefs().GetInt("LevelIndex", -1)));
    look.push_back(float(game.world.prefs().GetInt("LevelIndexPlayed", -1)));
    engine::Random peek = game.world.random();
    look.push_back(peek.Value());
    return look;
}

using Frames = std::vector<std::vector<float>>;

Frames Alone(const Game& g) {
    auto game = g.Open();
    Frames run;
    for (int frame = 0; frame < kFrames; ++frame) {
        game->Step();
        run.push_back(Look(*game));
    }
    return run;
}

}  // namespace

TEST(TwoWorlds, InterleavedFramesGiveWhatEachWorldGivesAlone) {
    const Game first{0, 3, {1080.f, 1920.f}};
    const Game second{4, 9, {1920.f, 1080.f}};
    const Frames firstAlone = Alone(first);
    const Frames secondAlone = Alone(second);
    // Two different games, or the comparison below would prove nothing.
    ASSERT_NE(firstAlone, secondAlone);
    ASSERT_NE(firstAlone.front(), firstAlone.back());

    auto a = first.Open();
    auto b = second.Open();
    Frames aRun, bRun;
    // Unevenly: the second world runs ahead by a frame now and then, the first catches up.
    while (aRun.size() < size_t(kFrames) || bRun.size() < size_t(kFrames)) {
        const int ahead = int(bRun.size()) - int(aRun.size());
        if (bRun.size() < size_t(kFrames) && ahead < (aRun.size() % 7 == 0 ? 2 : 1)) {
            b->Step();
            bRun.push_back(Look(*b));
        } else {
            a->Step();
            aRun.push_back(Look(*a));
        }
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        ASSERT_EQ(aRun[size_t(frame)], firstAlone[size_t(frame)]) << "first world, frame " << frame;
        ASSERT_EQ(bRun[size_t(frame)], secondAlone[size_t(frame)])
            << "second world, frame " << frame;
    }
}
