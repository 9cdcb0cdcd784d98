#include "game/presentation/attach_rig.h"

#include "engine/core/log.h"
#include "engine/data/codec.h"
#include "game/presentation/transform_extension.h"

#include <string>
#include <vector>

namespace game {

namespace {

// Static mesh pieces of a prop stay with their joint. Found by the component's registered name
// because the engine has no render module yet.
bool IsMeshPiece(const engine::Object& o) {
    for (const auto& c : o.Components())
        if (c->TypeName() == "MeshRenderer") return true;
    return false;
}

bool IsWithin(const engine::Object& o, const engine::Object& root) {
    for (const engine::Object* p = &o; p; p = p->Parent())
        if (p == &root) return true;
    return false;
}

}  // namespace

void AttachRig::Start() {
    engine::Object& mainRig = _parentJoint.Require();
    engine::Object& prop = _prop.Require();
    // Taken before anything moves; the prefix is the prop's name as authored even after the
    // root itself has been renamed.
    std::vector<engine::Object*> joints;
    prop.VisitTree([&](engine::Object& o) { joints.push_back(&o); });
    const std::string prefix = prop.name + "_";

    for (engine::Object* joint : joints) {
        if (IsMeshPiece(*joint)) continue;
        engine::Transform* found = TransformExtension::FindDeep(mainRig.transform, joint->name);
        // A prop placed inside the main rig can find its own joint: that is no match either.
        if (!found || IsWithin(found->object(), *joint)) {
            engine::LogWarning("[{}] Missing prop joint ({}) in main", object().name, joint->name);
            continue;
        }
        joint->name = prefix + joint->name;
        joint->SetParent(&found->object(), false);
        joint->transform.SetLocalPosition(engine::vec3(0.f));
        joint->transform.SetLocalRotation(engine::kIdentity);
    }
}

}  // namespace game

IMMUNE_REGISTER(game::AttachRig) {
    type.Field("_parentJoint", &game::AttachRig::_parentJoint)
        .Field("_prop", &game::AttachRig::_prop);
}
