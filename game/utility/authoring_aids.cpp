/*
 * Collects guide shapes for the gizmo view and removes authoring aids where the run mode has no
 * use for them. Each CollectGizmos appends to the caller's list and draws nothing itself; a shape
 * stays in local space and carries its object's matrix along.
 */
#include "game/utility/authoring_aids.h"

#include "engine/core/run_mode.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::SimpleGizmo) {
    type.Field("color", &game::SimpleGizmo::color).Field("size", &game::SimpleGizmo::size);
}
IMMUNE_REGISTER(game::BoxColliderGizmo) {
    type.Field("boxCollider", &game::BoxColliderGizmo::boxCollider)
        .Field("color", &game::BoxColliderGizmo::color)
        .Field("OnSelectedOnly", &game::BoxColliderGizmo::OnSelectedOnly);
}
IMMUNE_REGISTER(game::RangeGizmo) {
    type.Field("range", &game::RangeGizmo::range)
        .Field("gizmoColor", &game::RangeGizmo::gizmoColor);
}
IMMUNE_REGISTER(game::SelectParent) {
    type.Field("targetSelection", &game::SelectParent::targetSelection);
}
IMMUNE_REGISTER(game::DevCommentary) {
    type.Field("commentaryText", &game::DevCommentary::commentaryText);
}
// Has no fields: its presence on an object is the whole setting.
IMMUNE_REGISTER(game::DestroyOnReleaseBuild) {}
IMMUNE_REGISTER(game::SceneField) {
    type.Field("sceneName", &game::SceneField::sceneName);
}

namespace game {

void SimpleGizmo::CollectGizmos(std::vector<GizmoShape>& out, bool) const {
    out.push_back(
        {GizmoShape::Kind::Box, transform().LocalToWorld(), engine::vec3(0.f), size, color});
}

void BoxColliderGizmo::OnValidate() {
    // Fills only an empty reference, so a collider that was already assigned is kept.
    if (!boxCollider) boxCollider = object().GetComponent<engine::BoxCollider>();
}

void BoxColliderGizmo::CollectGizmos(std::vector<GizmoShape>& out, bool selected) const {
    if (OnSelectedOnly && !selected) return;
    // Stays empty on an object without a box collider, and then no guide is added.
    const engine::BoxCollider* box = boxCollider.Get();
    if (!box) return;
    out.push_back(
        {GizmoShape::Kind::Box, transform().LocalToWorld(), box->Center(), box->Size(), color});
}

void RangeGizmo::Awake() {
    // Removes this component alone and leaves its object in place.
    if (!world().runMode().authoringView) world().Destroy(*this);
}

void RangeGizmo::CollectGizmos(std::vector<GizmoShape>& out, bool) const {
    // The range goes into all three components, though a ring reads only x: a range of 5 gives a
    // local radius of 5.
    out.push_back({GizmoShape::Kind::Ring, transform().LocalToWorld(), engine::vec3(0.f),
                   engine::vec3(range.Value()), gizmoColor});
}

void DestroyOnReleaseBuild::Awake() {
    // Takes the whole object, not just this component.
    if (!world().runMode().developmentBuild) world().Destroy(object());
}

}  // namespace game
