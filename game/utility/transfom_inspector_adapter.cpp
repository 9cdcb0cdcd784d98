/*
 * Exposes single position and rotation writes, in world or parent space, under names that data can
 * bind to. The handlers that move or turn something go through Target(), which settles on the
 * component's own object when none was assigned. Start() records one position that both
 * start-position resets read and SetStartPosition replaces, so a reset before Start() uses the
 * zero vector unless one was set.
 */
#include "game/utility/transfom_inspector_adapter.h"

#include "engine/core/transform.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::TransfomInspectorAdapter) {
    using A = game::TransfomInspectorAdapter;
    type.Field("target", &A::target)
        .Handler("SetStartPosition", &A::SetStartPosition)
        .Handler("ResetStartPosition", &A::ResetStartPosition)
        .Handler("ResetStartLocalPosition", &A::ResetStartLocalPosition)
        .Handler("ResetPosition", &A::ResetPosition)
        .Handler("ResetLocalPosition", &A::ResetLocalPosition)
        .Handler("MoveTo", &A::MoveTo)
        .Handler("MoveToLocal", &A::MoveToLocal)
        .Handler("ResetRotation", &A::ResetRotation)
        .Handler("ResetLocalRotation", &A::ResetLocalRotation)
        .Handler("RotateTo", &A::RotateTo)
        .Handler("RotateToLocal", &A::RotateToLocal);
}

namespace game {

engine::Transform& TransfomInspectorAdapter::Target() {
    // The fallback is written into the public field, so target reads as the own object afterwards.
    // The field is looked up on each call, so a target assigned later takes effect at once.
    if (!target) target = &object();
    return target->transform;
}

void TransfomInspectorAdapter::Start() {
    // Overwrites a value given to SetStartPosition before this ran.
    _startPosition = Target().Position();
}

void TransfomInspectorAdapter::ResetStartPosition() {
    Target().SetPosition(_startPosition);
}
void TransfomInspectorAdapter::ResetStartLocalPosition() {
    Target().SetLocalPosition(_startPosition);
}
void TransfomInspectorAdapter::ResetPosition() {
    Target().SetPosition(engine::vec3(0.f));
}
void TransfomInspectorAdapter::ResetLocalPosition() {
    Target().SetLocalPosition(engine::vec3(0.f));
}
void TransfomInspectorAdapter::MoveTo(engine::vec3 destination) {
    Target().SetPosition(destination);
}
void TransfomInspectorAdapter::MoveToLocal(engine::vec3 destination) {
    Target().SetLocalPosition(destination);
}
void TransfomInspectorAdapter::ResetRotation() {
    Target().SetRotation(engine::kIdentity);
}
void TransfomInspectorAdapter::ResetLocalRotation() {
    Target().SetLocalRotation(engine::kIdentity);
}
void TransfomInspectorAdapter::RotateTo(engine::vec3 rotation) {
    Target().SetEulerAngles(rotation);
}
void TransfomInspectorAdapter::RotateToLocal(engine::vec3 rotation) {
    Target().SetLocalEulerAngles(rotation);
}

}  // namespace game
