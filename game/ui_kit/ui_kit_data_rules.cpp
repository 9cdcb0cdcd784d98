// What the UI kit needs of its data beyond well-formed fields, checked before anything runs.

#include "engine/core/object.h"
#include "engine/data/data_rules.h"
#include "engine/data/type_registry.h"
#include "game/ui_kit/update_label_behaviour.h"

#include <cctype>
#include <string>

namespace {

// The authored prefix, read the way the loader wrote it.
std::string PrefixOf(const game::UpdateLabelBehaviour& label) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(label));
    const engine::FieldInfo* field = type ? type->FindField("prependLabel") : nullptr;
    return field ? field->write(static_cast<const engine::Component*>(&label)).get<std::string>()
                 : std::string();
}

}  // namespace

// The label puts one space between prefix and number itself; a prefix ending in white space
// shows two.
IMMUNE_DATA_RULE(LabelPrefixesDoNotEndInWhiteSpace) {
    for (auto* label : root.GetComponentsInChildren<game::UpdateLabelBehaviour>(true)) {
        const std::string prefix = PrefixOf(*label);
        if (!prefix.empty() && std::isspace(static_cast<unsigned char>(prefix.back())))
            check.Error(label->object(),
                        "UpdateLabelBehaviour.prependLabel \"" + prefix +
                            "\" ends with white space; the label already puts one space before "
                            "the number");
    }
}
