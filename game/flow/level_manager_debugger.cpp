#include "game/flow/level_manager_debugger.h"

#include "engine/core/component_class.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/prefs/prefs.h"
#include "game/flow/level_loader_async.h"

#include <limits>

namespace game {

namespace {

template <class T>
T& RequireBelow(const engine::Object& front) {
    if (T* found = front.GetComponentInChildren<T>()) return *found;
    throw engine::MissingReferenceError("no " + engine::ComponentClasses::Of<T>().name + " on '" +
                                        front.Path() + "' or below it");
}

}  // namespace

void LevelManagerDebugger::Start() {
    LevelSaveManager& save = RequireBelow<LevelSaveManager>(object());
    LevelLoaderAsync& loader = RequireBelow<LevelLoaderAsync>(object());
    saveManager = &save;
    save.levelSet = levelSet;
    save.SetTutorialLevels(skippableLevelsIndex.Get());
    loader.levelSet = levelSet;
    if (forceLevel) {
        // The save manager reads the stored index on its first request; reading it now keeps
        // that from overwriting the forced one.
        save.LoadPlayerPref();
        currentLevel.SetValue(forceLevelIndex);
    }
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::NextLevelRaise() {
    engine::Signal& unlocked = *unlockedNewLevel;
    engine::IntSignal& request = *requestLevel;
    // Saturates at the top of int; the save manager wraps every index over the level set.
    const int current = currentLevel.Value();
    currentLevel.SetValue(current < std::numeric_limits<int>::max() ? current + 1 : current);
    // One more level played and the index it leads to reach the disk together.
    engine::PrefsBatch batch(world().prefs());
    unlocked.Raise();
    request.Raise(currentLevel.Value());
}

void LevelManagerDebugger::ReloadLevelRaise() {
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::SetSkipLevels(bool value) {
    // Called from outside any frame hook, so a failure is contained here.
    engine::Guarded(this, "SkipLevels", [&] {
        saveManager->SetTutorialLevels(value ? skippableLevelsIndex.Get() : nullptr);
        skipLevels = value;
    });
}

}  // namespace game

IMMUNE_REGISTER(game::LevelManagerDebugger) {
    type.Field("levelSet", &game::LevelManagerDebugger::levelSet)
        .Field("currentLevel", &game::LevelManagerDebugger::currentLevel)
        .Field("requestLevel", &game::LevelManagerDebugger::requestLevel)
        .Field("unlockedNewLevel", &game::LevelManagerDebugger::unlockedNewLevel)
        .Field("skipLevels", &game::LevelManagerDebugger::skipLevels)
        .Field("skippableLevelsIndex", &game::LevelManagerDebugger::skippableLevelsIndex)
        .Field("forceLevel", &game::LevelManagerDebugger::forceLevel)
        .Field("forceLevelIndex", &game::LevelManagerDebugger::forceLevelIndex)
        .Handler("NextLevelRaise", &game::LevelManagerDebugger::NextLevelRaise)
        .Raises({"unlockedNewLevel", "requestLevel"})
        .Handler("ReloadLevelRaise", &game::LevelManagerDebugger::ReloadLevelRaise)
        .Raises({"requestLevel"});
}
