/*
 * Loads the whole game into a world and drives it frame by frame. A listener stamps the game time
 * when gameplay starts; RunIntoRace steps until enough time has passed since that stamp, and
 * ReloadLevel clears it for the next start.
 */
#include "tests/support/game_world.h"

#include "engine/backend/game_systems.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/vars/signal.h"

#include <filesystem>
#include <stdexcept>

namespace testing_support {

GameWorld::GameWorld(int levelIndex, uint32_t seed,
                     const std::function<void(engine::World&)>& addFirst)
    : services(seed, std::filesystem::path(IMMUNE_SOURCE_DIR) / "assets"),
      assets(services.assetRoot.Path()),
      world(services.View()) {
    services.prefs->SetInt("LevelIndex", levelIndex);
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);

    engine::Diagnostics diag;
    diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    assets.LoadAll(diag);
    if (addFirst) addFirst(world);
    engine::AddGameSystems(world);
    engine::LoadScene(world, assets, "scenes/game.json", diag);
    // All the loading above reports into one collector, so an exception here lists the problems
    // together.
    if (diag.HasErrors()) throw std::runtime_error(diag.Format());
    if (auto* start = assets.Find<engine::Signal>("OnGameplayStart"))
        start->AddListener([this] { raceStart_ = world.time.time; }, "race start", 0, nullptr);
}

GameWorld::~GameWorld() {
    engine::Log::SetStderrMinLevel(engine::LogLevel::Debug);
}

void GameWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
}

void GameWorld::ReloadLevel() {
    // A negative value means not started. It is reset before the signal is raised, so a start
    // during the reload is kept.
    raceStart_ = -1.0;
    auto* reload = assets.Find<engine::Signal>("reload");
    if (!reload) throw std::runtime_error("the game has no \"reload\" signal");
    reload->Raise();
}

void GameWorld::RunIntoRace(double seconds) {
    // The limit turns a race that never starts into an exception instead of an endless loop.
    for (int guard = 0; guard < 100000; ++guard) {
        if (raceStart_ >= 0.0 && world.time.time - raceStart_ >= seconds) return;
        world.Step();
    }
    throw std::runtime_error("the race did not run that long");
}

}  // namespace testing_support
