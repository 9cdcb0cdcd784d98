#include "game/race/player_position_manager.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "game/race/enemy_movement.h"
#include "game/track/track_follow.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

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

// A runner destroyed this frame still reads alive until the frame ends; it is out of the race.
const engine::Object* InRace(const engine::Ref<engine::Object>& runner) {
    const engine::Object* o = runner.Get();
    return o && !o->IsDestroying() ? o : nullptr;
}

}  // namespace

void PlayerPositionManager::OnLevelLoaded() {
    // Until a player is found the ranking stays idle instead of ranking the last level's runners.
    player.Reset();
    _playerFinished = false;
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
    // Frozen first: a failing last ranking must not leave the badge running after the finish.
    _stop = true;
    if (!InRace(player)) return;
    _playerFinished = true;
    Rank();
}

void PlayerPositionManager::LateUpdate() {
    if (_stop || !InRace(player)) return;
    Rank();
}

void PlayerPositionManager::Rank() {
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

PlayerPositionManager::Standing PlayerPositionManager::StandingOf(const engine::Object& runner,
                                                                  size_t listed) const {
    Standing s;
    s.listed = listed;
    if (&runner == player.Get() && _playerFinished) {
        // Behind every rival already over the line, ahead of everyone still running.
        s.stage = 1;
        s.progress = -std::numeric_limits<double>::infinity();
        return s;
    }
    const float travelled = Travelled(runner);
    const auto* movement = runner.GetComponent<EnemyMovement>();
    if (movement && movement->FinishedAt()) {
        // A rival over the line stays ahead of everyone still running (the player runs on past
        // the line where finished rivals stopped); earlier finishers first, then the farther.
        s.stage = 1;
        s.progress = -*movement->FinishedAt();
        s.tieBreak = travelled;
        return s;
    }
    s.progress = travelled;
    return s;
}

void PlayerPositionManager::SortByDistance() {
    // Runners destroyed with their level (a reload mid-race) drop out instead of failing.
    _standings.clear();
    for (size_t i = 0; i < allEnemiesAndPlayers.size(); ++i)
        if (InRace(allEnemiesAndPlayers[i])) {
            _standings.push_back(StandingOf(*allEnemiesAndPlayers[i].Get(), i));
            _standings.back().runner = allEnemiesAndPlayers[i].Get();
        }
    // Every key differs in its listed place, so an in-place sort keeps ties in collection order.
    std::sort(_standings.begin(), _standings.end(), [](const Standing& x, const Standing& y) {
        return std::tie(x.stage, x.progress, x.tieBreak, x.listed) <
               std::tie(y.stage, y.progress, y.tieBreak, y.listed);
    });
    allEnemiesAndPlayersSorted.clear();
    for (const Standing& s : _standings) allEnemiesAndPlayersSorted.emplace_back(s.runner);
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
