/*
 * Start sets the index to the last point, and Update works it downward while canMove is set.
 * Running out of points only clears canMove; the signal is raised by EndIntroAnimation alone.
 */
#include "game/presentation/camera_intro_animation_controller.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <algorithm>

namespace game {

void CameraIntroAnimationController::Start() {
    _currentPointIndex = pathList->Count() - 1;
}

void CameraIntroAnimationController::Update() {
    if (!canMove) return;
    engine::Transform& t = transform();
    const engine::vec3 target = pathList->At(_currentPointIndex);
    const engine::vec3 position = t.Position();
    if (glm::distance(position, target) > 0.01f) {
        // A frame of 0.016 s gives 1.6, clamped to 1, which lands on the target; one of 0.005 s
        // covers half of the remaining distance.
        const float step = std::clamp(world().time.deltaTime * 100.f, 0.f, 1.f);
        t.SetPosition(position + (target - position) * step);
        return;
    }
    t.SetPosition(target);
    _currentPointIndex -= 1;
    // With three points the index starts at 2; arriving there makes it 1, and arriving at point 1
    // makes it 0 and stops the move.
    if (_currentPointIndex <= 0) canMove = false;
}

void CameraIntroAnimationController::StartIntroAnimation() {
    canMove = true;
}

void CameraIntroAnimationController::EndIntroAnimation() {
    // Cleared before the signal, so listeners find the move already stopped.
    canMove = false;
    if (onIntroAnimationOver) onIntroAnimationOver->Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::CameraIntroAnimationController) {
    type.Field("canMove", &game::CameraIntroAnimationController::canMove)
        .Field("pathList", &game::CameraIntroAnimationController::pathList)
        .Field("onIntroAnimationOver", &game::CameraIntroAnimationController::onIntroAnimationOver)
        .Handler("StartIntroAnimation", &game::CameraIntroAnimationController::StartIntroAnimation)
        .Handler("EndIntroAnimation", &game::CameraIntroAnimationController::EndIntroAnimation);
}
