#include "game/race/base_runner_manager.h"

#include "engine/data/codec.h"

namespace game {

namespace {
constexpr int kHealthPerStepUp = 5;
constexpr int kVirusPerStepDown = 3;

// Counts one pickup; true, with the counter back at 0, when it completes a step.
bool CompletesStep(int& count, int perStep) {
    if (++count < perStep) return false;
    count = 0;
    return true;
}
}  // namespace

void BaseRunnerManager::OnLevelLoaded() {
    ResetForLevel();
    GoTo(0);
}

void BaseRunnerManager::CollectedHealth() {
    // The counter restarts even when the step is refused at the top.
    if (CompletesStep(collectedHealthCount, kHealthPerStepUp)) IncreaseLevel();
}

void BaseRunnerManager::CollectedVirus() {
    if (CompletesStep(collectedVirusCount, kVirusPerStepDown)) DecreaseLevel();
}

void BaseRunnerManager::IncreaseLevel() {
    const int next = LevelIndex().Value() + 1;
    if (next >= int(playerLevels.size())) return;
    GoTo(next);
}

void BaseRunnerManager::DecreaseLevel() {
    const int next = LevelIndex().Value() - 1;
    if (next < 0) return;
    GoTo(next);
}

void BaseRunnerManager::GoTo(int index) {
    // Everything is looked up before anything changes: broken wiring leaves the runner as it was.
    engine::Signal& changed = LevelChanged();
    engine::SharedInt& current = LevelIndex();
    const PlayerLevel& oldLevel = playerLevels.Rung(current.Value());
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
