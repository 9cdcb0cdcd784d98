#pragma once
// Engine services that take part in the frame (physics, tweens, animation, camera rig, rendering).

namespace engine {

class World;
class Component;

enum class FramePhase { Input, Physics, Tweens, Animation, CameraRig, Render };

class System {
  public:
    virtual ~System() = default;
    virtual void Run(FramePhase phase, World& world) = 0;
    virtual void OnComponentAdded(Component&) {}
    virtual void OnComponentRemoved(Component&) {}
};

}  // namespace engine
