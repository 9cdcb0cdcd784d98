#include "game/race/base_runner_manager.h"

#include "engine/data/codec.h"

#include <algorithm>

namespace game {

namespace {

// Counts one pickup; true, with the counter back at 0, when it completes a step. A counter
// authored outside 0 .. perStep - 1 is brought inside first, so no value can overflow.
bool CompletesStep(int& count, int perStep) {
    count = std::clamp(count, 0, perStep - 1) + 1;
    if (count < perStep) return false;
    count = 0;
    return true;
}

}  // namespace

void BaseRunnerManager::OnLevelLoaded() {
    ResetForLevel();
    GoTo(0, true);
}

void BaseRunnerManager::CollectedHealth() {
    // The counter restarts even when the step is refused at the top.
    if (CompletesStep(collectedHealthCount, kHealthPerStepUp)) IncreaseLevel();
}

void BaseRunnerManager::CollectedVirus() {
    if (CompletesStep(collectedVirusCount, kVirusPerStepDown)) DecreaseLevel();
}

// The bounds are compared before stepping, so an index at either end of int cannot overflow; an
// index outside the ladder is refused by the rung lookup.
void BaseRunnerManager::IncreaseLevel() {
    const int current = LevelIndex().Value();
    if (current >= int(playerLevels.size()) - 1) return;
    GoTo(current + 1);
}

void BaseRunnerManager::DecreaseLevel() {
    const int current = LevelIndex().Value();
    if (current <= 0) return;
    GoTo(current - 1);
}

bool BaseRunnerManager::InLadder(int index) const {
    return index >= 0 && index < int(playerLevels.size());
}

void BaseRunnerManager::GoTo(int index, bool fromAnyIndex) {
    // Everything is looked up before anything changes: broken wiring leaves the runner as it was.
    engine::Signal& changed = LevelChanged();
    engine::SharedInt& current = LevelIndex();
    // An index outside the ladder (bad data) is on no rung: a level load starts clean from it.
    const bool onNoRung = fromAnyIndex && !InLadder(current.Value());
    const PlayerLevel& oldLevel = playerLevels.Rung(onNoRung ? index : current.Value());
    const PlayerLevel& newLevel = playerLevels.Rung(index);
    // Stored before the index moves, so that listeners of either see the new pair.
    StoreLevels(oldLevel, newLevel);
    current.SetValue(index);
    changed.Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::BaseRunnerManager) {
    type.Abstract()
        .Field("playerLevels", &game::BaseRunnerManager::playerLevels)
        .Field("collectedHealthCount", &game::BaseRunnerManager::collectedHealthCount)
        .Field("collectedVirusCount", &game::BaseRunnerManager::collectedVirusCount)
        .Handler("OnLevelLoaded", &game::BaseRunnerManager::OnLevelLoaded)
        .Handler("CollectedHealth", &game::BaseRunnerManager::CollectedHealth)
        .Handler("CollectedVirus", &game::BaseRunnerManager::CollectedVirus)
        .Handler("IncreaseLevel", &game::BaseRunnerManager::IncreaseLevel)
        .Handler("DecreaseLevel", &game::BaseRunnerManager::DecreaseLevel);
}
