/*
 * Makes state hooks from JSON by their registered type name and writes them back in the same form.
 * Reading creates the object, checks that it is a hook, fills its fields and only then hands it to
 * out, so a rejected entry leaves out as it was. The base callbacks do nothing, so a hook type
 * overrides just those it needs.
 */
#include "engine/anim/animator_state_hook.h"

#include "engine/data/codec.h"

namespace engine {

void AnimatorStateHook::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void AnimatorStateHook::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void AnimatorStateHook::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}

std::string Codec<std::unique_ptr<AnimatorStateHook>>::TypeName() {
    return "state hook {\"type\", \"fields\"}";
}

void Codec<std::unique_ptr<AnimatorStateHook>>::Read(const json& j,
                                                     std::unique_ptr<AnimatorStateHook>& out,
                                                     LoadContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.Error("expected a state hook {\"type\": ..., \"fields\": {...}}, found " +
                  JsonKindName(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            LoadContext::At at(ctx, it.key());
            ctx.Error("unknown key '" + it.key() + "'");
        }
    const std::string typeName = j["type"];
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // An unknown type, or one that cannot be made, gives null and is refused by the same check as
    // an asset of another kind.
    std::unique_ptr<Asset> made = type && type->makeAsset ? type->makeAsset() : nullptr;
    if (!dynamic_cast<AnimatorStateHook*>(made.get())) {
        LoadContext::At at(ctx, "type");
        ctx.Error("'" + typeName + "' is not a state hook type");
        return;
    }
    // The cast above has proved the type, so ownership can move to a pointer of the hook type.
    std::unique_ptr<AnimatorStateHook> hook(static_cast<AnimatorStateHook*>(made.release()));
    hook->name = typeName;
    if (j.contains("fields")) {
        LoadContext::At at(ctx, "fields");
        ReadFields(*type, SelfOf<Asset>(hook.get()), j["fields"], ctx);
    }
    out = std::move(hook);
}

json Codec<std::unique_ptr<AnimatorStateHook>>::Write(
    const std::unique_ptr<AnimatorStateHook>& hook) {
    // A null hook, or one of an unregistered type, is written as JSON null, which Read reports as
    // an error.
    if (!hook) return nullptr;
    const Asset& asset = *hook;
    // typeid on a reference gives the type of the actual object, so the derived hook's own entry
    // is found.
    const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(asset)));
    if (!type) return nullptr;
    return {{"type", type->name}, {"fields", WriteFields(*type, &asset)}};
}

}  // namespace engine

IMMUNE_REGISTER(engine::AnimatorStateHook) {
    type.Abstract();
}
