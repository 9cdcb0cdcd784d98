#include "engine/data/scene_loader.h"

#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_rules.h"
#include "engine/data/json_file.h"
#include "engine/data/object_builder.h"
#include "engine/data/scene_composition.h"

namespace engine {

namespace {

std::vector<Object*> BuildSceneFile(World& world, AssetDatabase& db,
                                    const std::string& relativePath, Diagnostics& diag,
                                    AuthoredPlaces* places = nullptr) {
    std::string display = db.DisplayName(db.Root() / relativePath);
    auto path = ResolveInside(db.Root(), relativePath);
    if (!path) {
        diag.Error(relativePath, "", "scene path must stay inside the assets folder");
        return {};
    }
    auto read = ReadJsonFile(*path, display, diag);
    if (!read) return {};
    auto doc = ComposeScene(db, std::move(*read), display, diag);
    if (!doc) return {};
    World::BuildScope scope(world);
    ObjectBuilder builder(world, db, diag);
    if (places) builder.RecordPlaces(*places);
    return builder.BuildScene(*doc, display);
}

std::vector<Object*> ActivateUnlessBroken(World& world, std::vector<Object*> roots,
                                          const Diagnostics& diag) {
    if (diag.HasErrors()) {
        for (Object* r : roots) world.Destroy(*r);
        return {};
    }
    for (Object* r : roots) world.Activate(*r);
    return roots;
}

}  // namespace

std::vector<Object*> LoadScene(World& world, AssetDatabase& db, const std::string& relativePath,
                               Diagnostics& diag) {
    return ActivateUnlessBroken(world, BuildSceneFile(world, db, relativePath, diag), diag);
}

std::vector<Object*> LoadSceneDocument(World& world, AssetDatabase& db, const nlohmann::json& doc,
                                       const std::string& displayName, Diagnostics& diag) {
    std::vector<Object*> roots;
    {
        World::BuildScope scope(world);
        roots = ObjectBuilder(world, db, diag).BuildScene(doc, displayName);
    }
    return ActivateUnlessBroken(world, std::move(roots), diag);
}

void CheckAllData(AssetDatabase& db, Diagnostics& diag) {
    for (const TemplateAsset* t : db.Templates()) {
        World scratch;
        AuthoredPlaces places;
        Object* root;
        {
            World::BuildScope scope(scratch);
            ObjectBuilder builder(scratch, db, diag);
            builder.RecordPlaces(places);
            root = builder.BuildTemplate(*t, nullptr);
        }
        DataCheck check(db, places, diag, t);
        if (root) DataRules::Run(*root, check);
    }
    for (const std::string& scene : db.SceneFiles()) {
        World scratch;
        AuthoredPlaces places;
        DataCheck check(db, places, diag, nullptr);
        for (Object* root : BuildSceneFile(scratch, db, scene, diag, &places))
            DataRules::Run(*root, check);
    }
}

}  // namespace engine
