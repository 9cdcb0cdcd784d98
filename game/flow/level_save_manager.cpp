#include "game/flow/level_save_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/prefs/prefs.h"

#include <climits>
#include <stdexcept>

namespace game {

namespace {
const std::string kTutorialAvailableKey = "TutorialAvailable";
}  // namespace

void LevelSaveManager::LoadPlayerPref() {
    engine::Prefs& prefs = world().prefs();
    int index = prefs.GetInt(saveKey, 0);
    int played = prefs.GetInt(PlayedKey(), 0);
    // Saves from before the played count was kept start from the stored index; a count below
    // 1 can only come from a damaged file and is treated as none.
    if (played < 1) played = index >= 1 ? index : 1;
    currentLevel->SetValue(index);
    levelsPlayed->SetValue(played);
    initialized = true;
}

void LevelSaveManager::UpdatePlayerPref() {
    engine::IntSignal& loaded = *dataLoaded;
    const int levelCount = levelSet->Count();
    if (levelCount == 0)
        throw std::length_error("the level set '" + levelSet->name +
                                "' is empty: there is no level to load");
    if (!initialized) LoadPlayerPref();

    int index = currentLevel->Value() % levelCount;
    // A forced negative index wraps like any other instead of reaching the loader.
    if (index < 0) index += levelCount;
    {
        // The end of the first pass and the index it leads to are saved together.
        engine::PrefsBatch batch(world().prefs());
        if (TutorialPassOver(levelCount) && _tutorialLevels)
            index = SkipTutorialLevels(index, levelCount);
        world().prefs().SetInt(saveKey, index);
    }
    currentLevel->SetValue(index);
    loaded.Raise(currentLevel->Value());
}

void LevelSaveManager::UpdatePlayerTotalLevel() {
    // Counting before the progress was read would overwrite the stored count.
    if (!initialized) LoadPlayerPref();
    if (levelsPlayed->Value() == INT_MAX) {
        engine::LogWarning(
            "{} ({}): the level number has reached its largest value, {}; it stays there",
            object().Path(), TypeName(), INT_MAX);
    } else {
        levelsPlayed->SetValue(levelsPlayed->Value() + 1);
    }
    world().prefs().SetInt(PlayedKey(), levelsPlayed->Value());
}

bool LevelSaveManager::TutorialPassOver(int levelCount) const {
    engine::Prefs& prefs = world().prefs();
    if (prefs.GetInt(kTutorialAvailableKey, 1) == 0) return true;
    if (currentLevel->Value() < levelCount) return false;
    prefs.SetInt(kTutorialAvailableKey, 0);
    return true;
}

int LevelSaveManager::SkipTutorialLevels(int index, int levelCount) const {
    int candidate = index;
    for (int step = 0; step < levelCount; ++step) {
        if (!_tutorialLevels->Contains(candidate)) return candidate;
        candidate = candidate == levelCount - 1 ? 0 : candidate + 1;
    }
    engine::LogWarning("{} ({}): every level of '{}' is listed in '{}'; none is skipped",
                       object().Path(), TypeName(), levelSet->name, _tutorialLevels->name);
    return index;
}

}  // namespace game

IMMUNE_REGISTER(game::LevelSaveManager) {
    type.Field("levelSet", &game::LevelSaveManager::levelSet)
        .Field("dataLoaded", &game::LevelSaveManager::dataLoaded)
        .Field("currentLevel", &game::LevelSaveManager::currentLevel)
        .Field("levelsPlayed", &game::LevelSaveManager::levelsPlayed)
        .Field("saveKey", &game::LevelSaveManager::saveKey)
        .Handler("LoadPlayerPref", &game::LevelSaveManager::LoadPlayerPref)
        .Raises({})
        .Handler("UpdatePlayerPref", &game::LevelSaveManager::UpdatePlayerPref)
        .Raises({"dataLoaded"})
        .Handler("UpdatePlayerTotalLevel", &game::LevelSaveManager::UpdatePlayerTotalLevel)
        .Raises({});
}
