#pragma once
// Builds object trees from template and scene documents, in three passes per file: objects and
// components (nested template instances complete), then fields and overrides (every path of the
// file resolves by then), then bindings of signals to handlers, in authored order.
//
// Node:      {"name", "tag", "layer", "active", "position", "rotation", "scale",
//             "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
// Instance:  {"instance": "TemplateName", "name", "tag", "layer", "active", "position", "rotation",
//             "scale", "overrides": [{"target": "Body:EnemyMovement", "fields": {...}}]}
//            Override targets are paths inside the instance; their values resolve in this file.
// Binding:   {"signal": "onLevelLoaded", "target": "GameManager:GameManager",
//             "handler": "OnLevelLoaded", "arg": 1, "local": false, "order": 0}
//            "local" binds the per-object copy of the signal; "order" sorts listeners (lower first,
//            ties in binding order).

#include "engine/data/binding_cycles.h"
#include "engine/data/data_rules.h"
#include "engine/data/diagnostics.h"
#include "engine/data/load_context.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class World;
class Object;
class Component;
class AssetDatabase;
class TemplateAsset;
struct TypeInfo;

// What one instantiation (a template with every template nested in it, or a scene) may build.
// Templates that instance each other a few times per level of nesting multiply: without a bound
// a small file could ask for millions of objects.
struct BuildLimits {
    size_t maxObjects = 10000;
    // Every value of components, overrides and bindings counts: each number, string, list and
    // record in them.
    size_t maxValues = 1000000;
};

class ObjectBuilder {
  public:
    ObjectBuilder(World& world, AssetDatabase& db, Diagnostics& diag, BuildLimits limits = {});

    // From now on, notes where each object it builds was authored (for the data checks).
    void RecordPlaces(AuthoredPlaces& places) { places_ = &places; }
    // From now on, notes every binding it makes (for the cycle check).
    void RecordBindings(BindingLog& log) { bindings_ = &log; }

    // An instance of the template under parent (null: a root). Not yet activated. Null, with
    // the partial tree destroyed, when it goes over the build limits.
    Object* BuildTemplate(const TemplateAsset& tmpl, Object* parent);
    // The objects and bindings of a scene document; returns the new roots. Not yet activated.
    // Nothing, with the partial trees destroyed, when it goes over the build limits.
    std::vector<Object*> BuildScene(const nlohmann::json& doc, const std::string& file);

  private:
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const nlohmann::json* fields;
        std::string pointer;
    };
    struct PendingOverride {
        Object* instance;
        const nlohmann::json* overrides;
        std::string pointer;
    };
    struct FileBuild {
        std::string file;
        ObjectScope scope;
        std::vector<PendingFields> fields;
        std::vector<PendingOverride> overrides;
    };

    Object* BuildNode(const nlohmann::json& node, Object* parent, FileBuild& fb, LoadContext& ctx,
                      const std::string& defaultName);
    Object* BuildInstance(const nlohmann::json& node, Object* parent, FileBuild& fb,
                          LoadContext& ctx);
    void ApplyObjectProperties(const nlohmann::json& node, Object& o, LoadContext& ctx);
    void AddComponents(const nlohmann::json& list, Object& o, FileBuild& fb, LoadContext& ctx);
    void ReadPendingFields(FileBuild& fb);
    void ApplyOverrides(FileBuild& fb);
    void Bind(const nlohmann::json& bindings, LoadContext& ctx);
    void BindOne(const nlohmann::json& binding, LoadContext& ctx);
    // Counts what the instantiation under way builds; false, reported once, past a limit.
    void StartInstantiation(std::string what, std::string file);
    bool SpendObject(LoadContext& ctx);
    bool SpendValues(const nlohmann::json& values, LoadContext& ctx);
    void ReportOverLimit(LoadContext& ctx, const std::string& limit);

    World& world_;
    AssetDatabase& db_;
    Diagnostics& diag_;
    std::vector<std::string> building_;  // templates being built, outermost first
    BuildLimits limits_;
    struct {
        std::string what;  // "template 'Level01'", "the scene"
        std::string file;
    } instantiation_;
    size_t objectsBuilt_ = 0;
    size_t valuesRead_ = 0;
    bool overLimit_ = false;
    AuthoredPlaces* places_ = nullptr;
    BindingLog* bindings_ = nullptr;
};

}  // namespace engine
