#pragma once
// The world's enabled cameras, kept as they are switched, so that finding the main camera is a
// glance over a few entries rather than a walk of the scene. Made on first use: a camera
// enabling in a world without one adds it.

#include "engine/core/system.h"

#include <vector>

namespace engine {

class Camera;

class CameraList : public System {
  public:
    static CameraList& Of(World& world);

    void Run(FramePhase, World&) override {}
    void Enabled(Camera& camera);
    void Disabled(Camera& camera);
    // The enabled camera of highest depth; of equal depths, the one made last. Null without one.
    Camera* Main() const;

  private:
    std::vector<Camera*> enabled_;
};

}  // namespace engine
