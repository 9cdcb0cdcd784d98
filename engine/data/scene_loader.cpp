/*
 * Builds scenes from files or memory, and checks all data without starting it. A file goes through
 * BuildSceneFile, which resolves the path, reads the document, folds in its base and builds the
 * objects. Loading ends in ActivateUnlessBroken, which either starts the roots or destroys them.
 * Checking builds in scratch worlds instead, and hands what each build recorded to CheckBuild
 * before looking for cycles.
 */
#include "engine/data/scene_loader.h"

#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_rules.h"
#include "engine/data/json_file.h"
#include "engine/data/object_builder.h"
#include "engine/data/scene_composition.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// What a data check notes while building: where objects were authored, which bindings exist.
struct CheckRecords {
    AuthoredPlaces places;
    BindingLog bindings;
};

// The roots come back not yet activated. A path, read or composition failure gives an empty list
// with the reason in diag, so callers judge success by diag and not by the list. records is null
// when no check follows.
std::vector<Object*> BuildSceneFile(World& world, AssetDatabase& db,
                                    const std::string& relativePath, Diagnostics& diag,
                                    CheckRecords* records = nullptr) {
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
    // Opened only once the document is complete, and closed on return, before a caller activates
    // the roots.
    World::BuildScope scope(world);
    ObjectBuilder builder(world, db, diag);
    if (records) {
        builder.RecordPlaces(records->places);
        builder.RecordBindings(records->bindings);
    }
    return builder.BuildScene(*doc, display);
}

// Looks at diag as a whole: an error that was there before this build rejects the scene too, while
// warnings let it through. After a rejection the roots are destroyed and the caller gets none of
// them.
std::vector<Object*> ActivateUnlessBroken(World& world, std::vector<Object*> roots,
                                          const Diagnostics& diag) {
    if (diag.HasErrors()) {
        for (Object* r : roots) world.Destroy(*r);
        return {};
    }
    for (Object* r : roots) world.Activate(*r);
    return roots;
}

// The rules of meaning over what one build made, and its bindings into the graph.
void CheckBuild(AssetDatabase& db, const CheckRecords& records, const std::vector<Object*>& roots,
                const TemplateAsset* tmpl, BindingGraph& bindings, Diagnostics& diag) {
    DataCheck check(db, records.places, diag, tmpl);
    for (Object* root : roots) DataRules::Run(*root, check);
    // Only collects; the callers run ReportCycles once all their bindings are in.
    bindings.Add(records.bindings, db);
}

}  // namespace

// Works out why the start scene is not among the known scene files: missing, unreadable or not a
// scene. The path is compared as text, so it must be spelled the way SceneFiles lists it.
void CheckStartScene(const AssetDatabase& db, const std::string& relativePath, Diagnostics& diag) {
    const auto& scenes = db.SceneFiles();
    if (std::find(scenes.begin(), scenes.end(), relativePath) != scenes.end()) return;
    std::filesystem::path path = db.Root() / relativePath;
    std::string display = db.DisplayName(path);
    std::error_code ec;
    // With an error_code, exists does not throw; a failed query counts as a missing file.
    if (!std::filesystem::exists(path, ec)) {
        diag.Error(display, "", "the game starts from this scene, but there is no such file");
        return;
    }
    // A file that could not be read has been reported already.
    for (const Problem& p : diag.Problems())
        if (p.file == display && p.severity == Problem::Severity::Error) return;
    diag.Error(display, "",
               "the game starts from this scene, but the file is not a scene (a scene file is "
               "{\"scene\": ..., \"objects\": [...]})");
}

std::vector<Object*> LoadScene(World& world, AssetDatabase& db, const std::string& relativePath,
                               Diagnostics& diag) {
    if (!db.ChecksOnFirstBuild())
        return ActivateUnlessBroken(world, BuildSceneFile(world, db, relativePath, diag), diag);
    // Its bindings are checked for cycles among themselves: a cycle in the scene would close on
    // the first frames.
    CheckRecords records;
    std::vector<Object*> roots = BuildSceneFile(world, db, relativePath, diag, &records);
    BindingGraph bindings;
    // Runs before activation, so that an error found by the rules still keeps the scene from
    // starting.
    CheckBuild(db, records, roots, nullptr, bindings, diag);
    bindings.ReportCycles(diag);
    return ActivateUnlessBroken(world, std::move(roots), diag);
}

// The document goes to the builder as it is: no base is folded in and no data rules run here.
std::vector<Object*> LoadSceneDocument(World& world, AssetDatabase& db, const nlohmann::json& doc,
                                       const std::string& displayName, Diagnostics& diag) {
    std::vector<Object*> roots;
    {
        // The block closes the build scope before the roots are activated.
        World::BuildScope scope(world);
        roots = ObjectBuilder(world, db, diag).BuildScene(doc, displayName);
    }
    return ActivateUnlessBroken(world, std::move(roots), diag);
}

void CheckAllData(AssetDatabase& db, Diagnostics& diag, const std::string& startScene) {
    // Shared by all the builds below, so cycles are looked for across templates and scenes
    // together.
    BindingGraph bindings;
    for (const TemplateAsset* t : db.Templates()) {
        // Each template gets its own world, which goes away at the end of the loop step; nothing
        // in it is activated.
        World scratch;
        CheckRecords records;
        Object* root;
        {
            World::BuildScope scope(scratch);
            ObjectBuilder builder(scratch, db, diag);
            builder.RecordPlaces(records.places);
            builder.RecordBindings(records.bindings);
            root = builder.BuildTemplate(*t, nullptr);
        }
        CheckBuild(db, records, root ? std::vector<Object*>{root} : std::vector<Object*>{}, t,
                   bindings, diag);
    }
    // A scene that fails to build does not stop the loop, so one run reports on all the files.
    for (const std::string& scene : db.SceneFiles()) {
        World scratch;
        CheckRecords records;
        std::vector<Object*> roots = BuildSceneFile(scratch, db, scene, diag, &records);
        CheckBuild(db, records, roots, nullptr, bindings, diag);
    }
    bindings.ReportCycles(diag);
    // Comes last because it searches diag for errors already reported against the file.
    if (!startScene.empty()) CheckStartScene(db, startScene, diag);
}

}  // namespace engine
