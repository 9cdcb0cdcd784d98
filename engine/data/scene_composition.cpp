/*
 * Folds a scene written as changes to a base into one plain scene document. Compose reads the
 * named base and composes it first by calling itself, so each scene merges with a finished base.
 * It then merges the objects and the bindings, in that order, since both depend on the set of
 * replaced names. A failure at any depth comes back as nothing.
 */
#include "engine/data/scene_composition.h"

#include "engine/data/asset_database.h"
#include "engine/data/json_file.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

using nlohmann::json;

// A chain of bases deeper than this is a mistake, not a design.
constexpr int kMaxBaseDepth = 4;

// The name that matches objects between scene and base. An unnamed instance goes by its template,
// so {"instance": "Enemy"} matches a base object named "Enemy".
std::string NodeName(const json& node) {
    if (!node.is_object()) return {};
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    if (node.contains("instance") && node["instance"].is_string())
        return node["instance"].get<std::string>();
    return "Object";
}

// The object a binding targets: the first name of "Path/To:Type".
std::string TargetRoot(const json& binding) {
    if (!binding.is_object() || !binding.contains("target") || !binding["target"].is_string())
        return {};
    const std::string target = binding["target"].get<std::string>();
    // npos is the largest size, so min picks the separator that comes first and a target with
    // neither stays whole: "Body/Rig:Mover" gives "Body".
    return target.substr(0, std::min(target.find('/'), target.find(':')));
}

json ListOr(const json& doc, const char* key) {
    return doc.contains(key) && doc[key].is_array() ? doc[key] : json::array();
}

std::optional<json> Compose(const AssetDatabase& db, json scene, const std::string& display,
                            Diagnostics& diag, int depth) {
    if (!scene.is_object() || !scene.contains("base")) return scene;
    if (!scene["base"].is_string()) {
        diag.Error(display, "/base",
                   "expected the path of the base scene, below the assets folder");
        return std::nullopt;
    }
    // The outermost scene is depth 0, so a chain of four bases passes and a fifth is refused.
    // Bases that form a loop end here too.
    if (depth >= kMaxBaseDepth) {
        diag.Error(display, "/base",
                   "scenes built on scenes more than " + std::to_string(kMaxBaseDepth) +
                       " deep (is there a loop of bases?)");
        return std::nullopt;
    }
    const std::string baseRelative = scene["base"].get<std::string>();
    const auto basePath = ResolveInside(db.Root(), baseRelative);
    if (!basePath) {
        diag.Error(display, "/base", "the base scene must stay inside the assets folder");
        return std::nullopt;
    }
    const std::string baseDisplay = db.DisplayName(*basePath);
    auto baseDoc = ReadJsonFile(*basePath, baseDisplay, diag);
    if (!baseDoc) return std::nullopt;
    auto base = Compose(db, std::move(*baseDoc), baseDisplay, diag, depth + 1);
    if (!base) return std::nullopt;

    std::set<std::string> replaced;
    json own = ListOr(scene, "objects");
    for (const json& node : own) replaced.insert(NodeName(node));
    for (const json& name : ListOr(scene, "remove")) {
        if (!name.is_string()) {
            diag.Error(display, "/remove", "expected names of the base scene's top-level objects");
            return std::nullopt;
        }
        replaced.insert(name.get<std::string>());
    }
    json objects = json::array();
    std::set<std::string> placed;
    // Follows the base's order so that untouched objects keep their place. A name that is only
    // under "remove" finds no match in own and drops out.
    for (const json& node : ListOr(*base, "objects")) {
        const std::string name = NodeName(node);
        if (!replaced.count(name)) {
            objects.push_back(node);
            continue;
        }
        // A replacement takes the place of the object it replaces.
        for (const json& mine : own)
            if (NodeName(mine) == name && placed.insert(name).second) objects.push_back(mine);
    }
    for (const json& mine : own)
        if (!placed.count(NodeName(mine))) objects.push_back(mine);
    json bindings = json::array();
    // A replaced object loses its base bindings too, so the scene must repeat those it still
    // wants.
    for (const json& b : ListOr(*base, "bindings"))
        if (!replaced.count(TargetRoot(b))) bindings.push_back(b);
    for (const json& b : ListOr(scene, "bindings")) bindings.push_back(b);

    // Only these three keys are carried over. The name falls back to the base's, then to an empty
    // one.
    json composed = {{"scene", scene.value("scene", base->value("scene", std::string()))},
                     {"objects", objects},
                     {"bindings", bindings}};
    return composed;
}

}  // namespace

std::optional<json> ComposeScene(const AssetDatabase& db, json scene,
                                 const std::string& displayName, Diagnostics& diag) {
    return Compose(db, std::move(scene), displayName, diag, 0);
}

}  // namespace engine
