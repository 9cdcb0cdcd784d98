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

class ObjectBuilder {
  public:
    ObjectBuilder(World& world, AssetDatabase& db, Diagnostics& diag);

    // From now on, notes where each object it builds was authored (for the data checks).
    void RecordPlaces(AuthoredPlaces& places) { places_ = &places; }

    // An instance of the template under parent (null: a root). Not yet activated.
    Object* BuildTemplate(const TemplateAsset& tmpl, Object* parent);
    // The objects and bindings of a scene document; returns the new roots. Not yet activated.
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

    World& world_;
    AssetDatabase& db_;
    Diagnostics& diag_;
    std::vector<std::string> building_;  // templates being built, outermost first
    AuthoredPlaces* places_ = nullptr;
};

}  // namespace engine
