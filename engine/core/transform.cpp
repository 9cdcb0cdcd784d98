/*
 * Derives world values on demand by walking up the parents and caches nothing, so a moved parent
 * shows in its children at once. Setters of world values convert into the parent's space, store
 * the local value and, like the local setters, report through Changed.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

const Transform* Transform::ParentTransform() const {
    const Object* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

void Transform::Changed() {
    owner_.OnPoseChanged();
}

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(quat q) {
    // Normalizing keeps rounding errors from building up when rotations are multiplied in again
    // and again.
    localRotation_ = glm::normalize(q);
    Changed();
}

void Transform::SetLocalScale(vec3 s) {
    localScale_ = s;
    Changed();
}

void Transform::SetLocalEulerAngles(vec3 degrees) {
    localRotation_ = EulerDegrees(degrees);
    Changed();
}

vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(vec3 p) {
    const Transform* parent = ParentTransform();
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(quat q) {
    const Transform* parent = ParentTransform();
    // Solves parent * local = q for the local rotation, hence the inverse on the left.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    Changed();
}

mat4 Transform::LocalToWorld() const {
    // The rightmost factor acts first: with scale 2, no rotation and position x = 1, a local x of
    // 3 becomes 3 * 2 + 1 = 7.
    mat4 local = glm::translate(mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(mat4(1.f), localScale_);
    const Transform* parent = ParentTransform();
    return parent ? parent->LocalToWorld() * local : local;
}

vec3 Transform::TransformPoint(vec3 p) const {
    vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(local) : local;
}

vec3 Transform::InverseTransformPoint(vec3 p) const {
    const Transform* parent = ParentTransform();
    // Undoes the outermost parent first, the reverse of the order in TransformPoint.
    vec3 inParent = parent ? parent->InverseTransformPoint(p) : p;
    vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale flattens its axis and cannot be undone; the result there is 0 instead of
    // infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

}  // namespace engine
