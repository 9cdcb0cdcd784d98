/*
 * Each handler writes both priorities, 1 for the live shot and 0 for the other, so the handler
 * that ran last decides.
 */
#include "game/presentation/camera_manager.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void CameraManager::OnLevelLoaded() {
    winCamera->priority = 0;
    followCamera->priority = 1;
    AimWinCameraAtTheFinish();
}

void CameraManager::OnLevelWin() {
    // Aimed before the priorities change: if the finish is not found this throws and the race shot
    // stays live.
    AimWinCameraAtTheFinish();
    winCamera->priority = 1;
    followCamera->priority = 0;
}

void CameraManager::AimWinCameraAtTheFinish() {
    // Searched on each call, so the target belongs to the current level.
    engine::Object* centre = world().FindWithTag("EndTrackCenter");
    if (!centre) throw engine::MissingReferenceError("no object tagged \"EndTrackCenter\"");
    winCamera->follow = centre;
    winCamera->lookAt = centre;
}

}  // namespace game

IMMUNE_REGISTER(game::CameraManager) {
    type.Field("winCamera", &game::CameraManager::winCamera)
        .Field("followCamera", &game::CameraManager::followCamera)
        .Handler("OnLevelLoaded", &game::CameraManager::OnLevelLoaded)
        .Handler("OnLevelWin", &game::CameraManager::OnLevelWin);
}
