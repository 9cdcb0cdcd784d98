#pragma once
// Checks of meaning that field types cannot express: a pickup needs its manager, a level its
// finish centre. Game code registers rules next to the classes they protect; checking all data
// runs every rule over every template and scene after building it, and each problem names the
// file and the JSON pointer of the object at fault.
//
//   IMMUNE_DATA_RULE(PickupsHaveManagers) {
//       for (engine::Object* o : check.Tagged(root, "Health"))
//           if (!o->GetComponent<game::ObstacleManager>()) check.Error(*o, "a pickup needs an
//           ObstacleManager");
//   }

#include "engine/data/diagnostics.h"
#include "engine/data/type_registry.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class AssetDatabase;
class TemplateAsset;

// Where each built object was authored.
struct AuthoredAt {
    std::string file;
    std::string pointer;
};
using AuthoredPlaces = std::unordered_map<const Object*, AuthoredAt>;

class DataCheck {
  public:
    DataCheck(AssetDatabase& db, const AuthoredPlaces& places, Diagnostics& diag,
              const TemplateAsset* tmpl)
        : assets(db), templateAsset(tmpl), places_(places), diag_(diag) {}

    AssetDatabase& assets;
    // The template being checked; null for a scene.
    const TemplateAsset* templateAsset;

    // A problem of meaning (see Diagnostics::Semantic).
    void Error(const Object& at, const std::string& message) const;
    // Objects with the tag in the tree, the root included.
    std::vector<Object*> Tagged(Object& root, const std::string& tag) const;

  private:
    const AuthoredPlaces& places_;
    Diagnostics& diag_;
};

using DataRule = std::function<void(Object& root, DataCheck& check)>;

class DataRules {
  public:
    static void Add(DataRule rule);
    static void Run(Object& root, DataCheck& check);
};

struct DataRuleRegistrar {
    explicit DataRuleRegistrar(DataRule rule) { DataRules::Add(std::move(rule)); }
};

}  // namespace engine

#define IMMUNE_DATA_RULE(NAME)                                                               \
    static void NAME(::engine::Object& root, ::engine::DataCheck& check);                    \
    static const ::engine::DataRuleRegistrar IMMUNE_CONCAT(immuneRule_, __COUNTER__){&NAME}; \
    static void NAME([[maybe_unused]] ::engine::Object& root,                                \
                     [[maybe_unused]] ::engine::DataCheck& check)
