#include "game/flow/level_loader_async.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/render/model_renderer.h"

#include <string>

namespace game {

void LevelLoaderAsync::StartLoadingLevel(int levelIndex) {
    if (waitSignalBeforeLoad) {
        // A later request overwrites a held one: 3 and then 5 loads only 5 on release.
        levelToLoad = levelIndex;
        _loadHeld = true;
        return;
    }
    BeginLoad(levelIndex);
}

void LevelLoaderAsync::LoadAfterSignal() {
    // A release with no request held has nothing to load.
    if (!_loadHeld) return;
    BeginLoad(levelToLoad);
}

void LevelLoaderAsync::BeginLoad(int levelIndex) {
    // Cleared here so that a second release does nothing.
    _loadHeld = false;
    StopRoutine(_loading);
    _loading = StartRoutine(LoadLevel(levelIndex));
}

engine::Routine LevelLoaderAsync::LoadLevel(int levelIndex) {
    // Wiring and index are checked before the live level is touched: a bad request keeps it.
    engine::Signal& loaded = *onLevelLoaded;
    engine::SharedObject& published = *currentLevelObject;
    const engine::Ref<engine::Object> levelTemplate = levelSet->At(levelIndex);
    if (!levelTemplate)
        throw engine::MissingReferenceError("item " + std::to_string(levelIndex) + " of '" +
                                            levelSet->name + "' names no level template");

    if (engine::Object* previous = published.Value().Get()) {
        world().Destroy(*previous);
        co_await engine::NextFrame{};
    }
    engine::Object& level = world().Instantiate(levelTemplate.Require());
    // Props shown later in the race (a rung's crown, a cape), the runners' of the scene too, are
    // built now, not when they show.
    engine::AttachModels(world());
    published.SetValue(engine::Ref<engine::Object>(&level));
    co_await engine::NextFrame{};
    loaded.Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::LevelLoaderAsync) {
    type.Field("levelSet", &game::LevelLoaderAsync::levelSet)
        .Field("onLevelLoaded", &game::LevelLoaderAsync::onLevelLoaded)
        .Field("currentLevelObject", &game::LevelLoaderAsync::currentLevelObject)
        .Field("waitSignalBeforeLoad", &game::LevelLoaderAsync::waitSignalBeforeLoad)
        .Handler("StartLoadingLevel", &game::LevelLoaderAsync::StartLoadingLevel)
        .RaisesLater({"onLevelLoaded"})
        .Handler("LoadAfterSignal", &game::LevelLoaderAsync::LoadAfterSignal)
        .RaisesLater({"onLevelLoaded"});
}
