#pragma once
// Local position, rotation and scale of an object; world values are derived through the parents.
// Changes are tracked: see Object::WatchTransform.

#include "engine/core/math.h"

namespace engine {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    vec3 LocalPosition() const { return localPosition_; }
    quat LocalRotation() const { return localRotation_; }
    vec3 LocalScale() const { return localScale_; }
    vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
    // Every change of a local value tells the owner (see Object::WatchTransform).
    void SetLocalPosition(vec3 p);
    void SetLocalRotation(quat q);
    void SetLocalScale(vec3 s);
    void SetLocalEulerAngles(vec3 degrees);

    vec3 Position() const;
    quat Rotation() const;
    // Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
    vec3 LossyScale() const;
    vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetPosition(vec3 p);
    void SetRotation(quat q);
    void SetEulerAngles(vec3 degrees) { SetRotation(EulerDegrees(degrees)); }

    mat4 LocalToWorld() const;
    mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    vec3 TransformPoint(vec3 p) const;
    vec3 InverseTransformPoint(vec3 p) const;
    vec3 TransformDirection(vec3 d) const { return Rotation() * d; }
    vec3 InverseTransformDirection(vec3 d) const { return glm::inverse(Rotation()) * d; }

    vec3 Forward() const { return Rotation() * kForward; }
    vec3 Right() const { return Rotation() * kRight; }
    vec3 Up() const { return Rotation() * kUp; }

    void Translate(vec3 delta) { SetPosition(Position() + delta); }
    // Rotates by Euler degrees in the local frame (right-hand factor).
    void Rotate(vec3 degrees) { SetLocalRotation(localRotation_ * EulerDegrees(degrees)); }
    void LookAt(vec3 target, vec3 up = kUp) { SetRotation(LookRotation(target - Position(), up)); }

    Object& object() const { return owner_; }

  private:
    const Transform* ParentTransform() const;
    void Changed();

    Object& owner_;
    vec3 localPosition_{0.f};
    quat localRotation_ = kIdentity;
    vec3 localScale_{1.f};
};

}  // namespace engine
