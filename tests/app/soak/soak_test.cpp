// The bot plays level after level headless, as the game does, and nothing piles up: a level
// leaves no objects, components, tweens or routines behind, no position goes non-finite, and the
// heap in use stays flat once every level has been played twice. Built with the asan preset, the
// sanitizers watch every frame and fail the run on a report.
//
//   IMMUNE_SOAK_LEVELS=3000 ./build/asan/bin/test_app_soak    (the long soak; default 24 levels)

#include "app/autoplay_bot.h"
#include "app/options.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/game_world.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes the program holds (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultLevels = 24;
constexpr int kFramesIntoLevel = 120;  // where a level is measured: two seconds after its load
constexpr int kFramesPerLevelLimit = 60 * 60 * 5;
// What a level may hold above the first time it came round after the warm-up: a tween or a
// routine in flight more, a little heap. A leak of a hundred bytes a level shows in a long soak.
constexpr int kInFlightSlack = 2;
constexpr double kHeapSlack = 256.0 * 1024;

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

int LevelsWanted() {
    const char* value = std::getenv("IMMUNE_SOAK_LEVELS");
    const int levels = value ? std::atoi(value) : kDefaultLevels;
    return levels > 0 ? levels : kDefaultLevels;
}

// What one level leaves in the world, measured the same number of frames after each load.
struct Census {
    int level = -1;  // index in the level set
    int objects = 0;
    int components = 0;
    int tweens = 0;
    int routines = 0;
    size_t heap = 0;
    std::string nonFinite;  // the first object found somewhere not finite
};

Census Count(engine::World& world, int level) {
    Census c;
    c.level = level;
    for (int i = 0; i < world.RootCount(); ++i)
        world.GetRoot(i).VisitTree([&](engine::Object& o) {
            ++c.objects;
            c.components += int(o.Components().size());
            if (c.nonFinite.empty() && !engine::IsFinite(o.transform.Position()))
                c.nonFinite = o.Path();
        });
    c.tweens = world.GetSystem<engine::TweenSystem>()->ActiveCount();
    c.routines = world.Routines().Count();
    c.heap = HeapInUse();
    return c;
}

TEST(Soak, LevelAfterLevelLeavesNothingBehind) {
    const int wanted = LevelsWanted();
    testing_support::GameWorld game(0, 11, [](engine::World& world) {
        world.AddSystem<app::AutoplayBot>(app::kDefaultAutoplaySkill, 11);
    });
    auto& loaded = *game.assets.Find<engine::Signal>("onLevelLoaded");
    auto& current = *game.assets.Find<engine::SharedInt>("currentLevel");
    int sinceLoad = -1;
    loaded.AddListener([&] { sinceLoad = 0; });

    const int setSize = game.assets.Find<engine::ObjectList>("levelSet")->Count();
    // Room for every count first: the test's own records must not show as heap the game holds.
    std::vector<Census> taken;
    taken.reserve(size_t(wanted));
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    int stuck = 0;
    while (int(taken.size()) < wanted) {
        game.Step();
        ++frames;
        if (sinceLoad >= 0 && ++sinceLoad == kFramesIntoLevel) {
            taken.push_back(Count(game.world, current.Value()));
            stuck = 0;
            ASSERT_EQ(taken.back().nonFinite, "")
                << "a position is not finite at level " << taken.size();
        }
        ASSERT_LT(++stuck, kFramesPerLevelLimit) << "level " << taken.size() + 1 << " never ends";
        if (frames % 600 == 0) {
            const Census now = Count(game.world, current.Value());
            ASSERT_EQ(now.nonFinite, "") << "a position is not finite at frame " << frames;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The first pass plays the tutorial levels and fills the pools; from then on a level must
    // find the world as it found it the first time it came round again.
    std::map<int, Census> first;
    size_t warmHeap = 0;
    const int warmUp = std::min(int(taken.size()), setSize);
    for (int i = 0; i < int(taken.size()); ++i) {
        const Census& c = taken[size_t(i)];
        if (i < warmUp) {
            warmHeap = std::max(warmHeap, c.heap);
            continue;
        }
        const Census& was = first.try_emplace(c.level, c).first->second;
        const std::string at =
            "level " + std::to_string(i + 1) + " (index " + std::to_string(c.level) + ")";
        EXPECT_LE(c.objects, was.objects) << at;
        EXPECT_LE(c.components, was.components) << at;
        EXPECT_LE(c.tweens, was.tweens + kInFlightSlack) << at;
        EXPECT_LE(c.routines, was.routines + kInFlightSlack) << at;
        EXPECT_LE(double(c.heap), double(was.heap) + kHeapSlack) << at;
    }
    size_t lastHeap = taken.empty() ? 0 : taken.back().heap;
    size_t highHeap = 0;
    for (const Census& c : taken) highHeap = std::max(highHeap, c.heap);
    std::printf(
        "soak: %d levels, %ld frames, %.1f s; heap in use %.2f MB after the warm-up "
        "high, %.2f MB at the end, %.2f MB at most; %d objects and %d components at the "
        "last level\n",
        int(taken.size()), frames, seconds, double(warmHeap) / 1048576.0,
        double(lastHeap) / 1048576.0, double(highHeap) / 1048576.0,
        taken.empty() ? 0 : taken.back().objects, taken.empty() ? 0 : taken.back().components);
}

}  // namespace
