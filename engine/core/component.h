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

// Which hooks a type overrides, one bit per contact hook: a contact kind nobody overrides is not
// delivered at all (a sensor that only reacts to an enter costs nothing while it stays).
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
    kHookCollisionEnter = 1u << 6,
    kHookCollisionStay = 1u << 7,
    kHookCollisionExit = 1u << 8,
    kHookTrigger = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit,
    kHookCollision = kHookCollisionEnter | kHookCollisionStay | kHookCollisionExit,
};

// Why an enabled component sits out the per-frame hooks: it has nothing to do, or all it does is
// move something nobody can see. The frame loop drops a held component from its lists, so it
// costs nothing per frame until the last hold is released.
enum UpdateHold : uint8_t {
    kHoldIdle = 1u << 0,
    kHoldOffscreen = 1u << 1,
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
    // A component that only moves what is drawn may sit out the frame while that is out of every
    // camera's sight (OffscreenCulling): the radius about its object that must be out of sight.
    // 0, the default, keeps it running.
    virtual float OffscreenRadius() const { return 0.f; }

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Destroyed this frame: gone at its end, and no longer found by lookups meanwhile.
    bool IsDestroying() const { return destroyPending_; }

    // Sets or releases one reason to sit out Update, LateUpdate and FixedUpdate (see UpdateHold).
    // Released, the component is back from the next hook the frame loop runs.
    void HoldUpdates(UpdateHold reason, bool hold);
    bool UpdatesHeld() const { return holds_ != 0; }

    const std::string& TypeName() const { return *typeName_; }
    int ExecutionOrder() const { return executionOrder_; }
    uint32_t Hooks() const { return hooks_; }
    uint64_t CreationIndex() const { return creationIndex_; }

    // Routines run on this component's behalf and end with it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Whether this component is a T, without a dynamic_cast after the first question of a kind.
    template <class T>
    bool Is() const;

  private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    const class ComponentCasts* casts_ = nullptr;  // of its own type, set when it joins an object
    const std::string* typeName_ = nullptr;
    int executionOrder_ = 0;
    uint32_t hooks_ = 0;
    uint64_t creationIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyPending_ = false;
    uint8_t holds_ = 0;        // UpdateHold bits
    uint8_t listedHooks_ = 0;  // the frame hook lists it is in (HookBits)
    bool queuedToList_ = false;
};

// Which per-frame and contact hooks T overrides: found through the class in which each name is
// declared.
template <class T>
constexpr uint32_t HookMaskOf() {
    using Plain = void (Component::*)();
    using Trigger = void (Component::*)(Collider&);
    using Contact = void (Component::*)(const Collision&);
    uint32_t mask = 0;
    if (!std::is_same_v<decltype(&T::Update), Plain>) mask |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) mask |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) mask |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>) mask |= kHookTriggerEnter;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>) mask |= kHookTriggerStay;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) mask |= kHookTriggerExit;
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), Contact>) mask |= kHookCollisionEnter;
    if (!std::is_same_v<decltype(&T::OnCollisionStay), Contact>) mask |= kHookCollisionStay;
    if (!std::is_same_v<decltype(&T::OnCollisionExit), Contact>) mask |= kHookCollisionExit;
    return mask;
}

}  // namespace engine

#include "engine/core/component_cast.h"

template <class T>
bool engine::Component::Is() const {
    if constexpr (std::is_same_v<T, Component>)
        return true;
    else
        return casts_ ? casts_->Is<T>(*this) : dynamic_cast<const T*>(this) != nullptr;
}
