/*
 * Adds a small turn to the local rotation each frame, scaled by frame time so that the speed does
 * not depend on frame rate.
 */
#include "game/presentation/dev_camera_rotator.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void DevCameraRotator::Update() {
    engine::Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() *
                       engine::AngleAxis(world().time.deltaTime * 120.f, engine::kUp));
}

}  // namespace game

IMMUNE_REGISTER(game::DevCameraRotator) {}
