/*
 * Switches on depthTexture for the Camera found on the same object when it awakes, and throws if
 * the object has no Camera.
 */
#include "game/presentation/camera_depth_behaviour.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/render/camera.h"

namespace game {

void CameraDepthBehaviour::Awake() {
    auto* camera = object().GetComponent<engine::Camera>();
    if (!camera) throw engine::MissingReferenceError("no Camera on this object");
    camera->depthTexture = true;
}

}  // namespace game

IMMUNE_REGISTER(game::CameraDepthBehaviour) {}
