#pragma once
// Engine services that take part in the frame (physics, tweens, animation, camera rig, rendering).

namespace engine {

class World;
class Component;
class Object;

enum class FramePhase { Input, Physics, Tweens, Animation, CameraRig, Render };

class System {
  public:
    virtual ~System() = default;
    virtual void Run(FramePhase phase, World& world) = 0;
    virtual void OnComponentAdded(Component&) {}
    virtual void OnComponentRemoved(Component&) {}
    // Something a system may mirror changed on the component: whether it is active and enabled
    // (switched, activated, going away), its object's layer, or its own settings.
    virtual void OnComponentChanged(Component&) {}
    // The world pose of a watched object changed (see Object::WatchTransform).
    virtual void OnTransformChanged(Object&) {}
};

}  // namespace engine
