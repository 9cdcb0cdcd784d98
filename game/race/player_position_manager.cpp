#include "game/race/player_position_manager.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "game/race/enemy_movement.h"
#include "game/track/track_follow.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

// Straight-line distance from the origin misorders runners on a track that bends back or climbs;
// the follower's distance is the race order itself.
float Travelled(const engine::Object& runner) {
    const TrackFollow* follower = runner.GetComponent<TrackFollow>();
    if (!follower)
        throw engine::MissingReferenceError("runner " + runner.Path() + " has no TrackFollow");
    return follower->_dist;
}

// Rank key, least advanced first: a rival that crossed the finish stays ahead of everyone still
// running (the player keeps moving past the line where finished rivals stopped), earlier
// finishers ahead of later ones.
std::pair<double, double> RaceKey(const engine::Object& runner) {
    const auto* movement = runner.GetComponent<EnemyMovement>();
    if (movement && movement->FinishedAt()) return {1.0, -*movement->FinishedAt()};
    return {0.0, Travelled(runner)};
}

// A runner destroyed this frame still reads alive until the frame ends; it is out of the race.
const engine::Object* InRace(const engine::Ref<engine::Object>& runner) {
    const engine::Object* o = runner.Get();
    return o && !o->IsDestroying() ? o : nullptr;
}

}  // namespace

void PlayerPositionManager::OnLevelLoaded() {
    // Until a player is found the ranking stays idle instead of ranking the last level's runners.
    player.Reset();
    allEnemiesAndPlayers.clear();
    for (engine::Object* enemy : world().FindAllWithTag("Enemy"))
        allEnemiesAndPlayers.emplace_back(enemy);
    engine::Object* found = world().FindWithTag("Player");
    if (!found) throw engine::MissingReferenceError("no active object tagged \"Player\"");
    player = found;
    allEnemiesAndPlayers.push_back(player);
    _stop = false;
}

void PlayerPositionManager::OnGameFinished() {
    _stop = true;
}

void PlayerPositionManager::LateUpdate() {
    if (_stop || !InRace(player)) return;
    SortByDistance();
    const auto at =
        std::find(allEnemiesAndPlayersSorted.begin(), allEnemiesAndPlayersSorted.end(), player);
    const int a = int(at - allEnemiesAndPlayersSorted.begin());
    const int n = int(allEnemiesAndPlayersSorted.size());
    index = std::abs(n - 1 - a);
    if (index >= int(sortedPositionsSprites.size()))
        throw std::out_of_range("no badge for place " + std::to_string(index) +
                                ": sortedPositionsSprites holds " +
                                std::to_string(sortedPositionsSprites.size()));
    positionImage->sprite = sortedPositionsSprites[size_t(index)];
}

void PlayerPositionManager::SortByDistance() {
    // Runners destroyed with their level (a reload mid-race) drop out instead of failing.
    std::vector<std::pair<std::pair<double, double>, engine::Ref<engine::Object>>> ranked;
    for (const engine::Ref<engine::Object>& runner : allEnemiesAndPlayers)
        if (const engine::Object* o = InRace(runner)) ranked.emplace_back(RaceKey(*o), runner);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    allEnemiesAndPlayersSorted.clear();
    for (auto& [distance, runner] : ranked) allEnemiesAndPlayersSorted.push_back(runner);
}

}  // namespace game

IMMUNE_REGISTER(game::PlayerPositionManager) {
    type.Field("allEnemiesAndPlayers", &game::PlayerPositionManager::allEnemiesAndPlayers)
        .Field("allEnemiesAndPlayersSorted",
               &game::PlayerPositionManager::allEnemiesAndPlayersSorted)
        .Field("positionImage", &game::PlayerPositionManager::positionImage)
        .Field("sortedPositionsSprites", &game::PlayerPositionManager::sortedPositionsSprites)
        .Field("index", &game::PlayerPositionManager::index)
        .Handler("OnLevelLoaded", &game::PlayerPositionManager::OnLevelLoaded)
        .Handler("OnGameFinished", &game::PlayerPositionManager::OnGameFinished);
}
