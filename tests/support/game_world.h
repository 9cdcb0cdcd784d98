#pragma once
// The game as the headless shell runs it, in this process: every asset below assets/, the game
// scene, the game's systems, services of its own (settings in memory starting at a level index, no
// analytics, a seeded random stream), only warnings and errors on stderr and a fixed frame step.

#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/services/service_set.h"

#include <functional>
#include <string>

namespace testing_support {

class GameWorld {
  public:
    // addFirst adds systems that must run before the game's own (a bot before the input).
    explicit GameWorld(int levelIndex, uint32_t seed = 1,
                       const std::function<void(engine::World&)>& addFirst = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::ServiceSet services;
    engine::AssetDatabase assets;
    engine::World world;

    void Step(int frames = 1);
    // Frames until gameplay has run for `seconds` of game time since the last level load.
    void RunIntoRace(double seconds);
    // What the pause menu's reload does: the current level again, from its start.
    void ReloadLevel();

  private:
    double raceStart_ = -1.0;
};

}  // namespace testing_support
