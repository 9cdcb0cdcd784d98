#pragma once
// Base of every behaviour attached to an object. Hooks are called by the frame loop; an execution
// order value (default 0) orders the per-frame hooks, ties keep creation order.

#include "engine/core/lifetime.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;
class Routine;
struct RoutineHandle;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookTrigger = 1u << 3,
    kHookCollision = 1u << 4,
};

class Component : public Lifetime {
  public:
    Component() = default;
    ~Component() override = default;

    // Fields are loaded; called once when the object is first active.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before the first frame update of this component.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Authoring-time fix-ups after fields were edited or loaded.
    virtual void OnValidate() {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    const std::string& TypeName() const { return *typeName_; }
    int ExecutionOrder() const { return executionOrder_; }
    uint32_t Hooks() const { return hooks_; }
    uint64_t CreationIndex() const { return creationIndex_; }

    // Routines run on this component's behalf and end with it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    const std::string* typeName_ = nullptr;
    int executionOrder_ = 0;
    uint32_t hooks_ = 0;
    uint64_t creationIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyPending_ = false;
};

// Which per-frame hooks T overrides: found through the class in which each name is declared.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
        mask |= kHookTrigger;
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
        !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>)
        mask |= kHookCollision;
    return mask;
}

}  // namespace engine
