/*
 * Start takes the Animator from the same object and asks for the first shot; later requests go
 * through Set, which sets one trigger on that animator. The GoTo operations rely on Start having
 * run, since _animator is empty until then.
 */
#include "game/presentation/camera_animator_controller.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"

namespace game {

void CameraAnimatorController::Start() {
    _animator = object().GetComponent<engine::Animator>();
    // Checked before GoToTrack, which uses the reference at once.
    if (!_animator) throw engine::MissingReferenceError("no Animator on this object");
    GoToTrack();
}

void CameraAnimatorController::GoToIntro() {
    Set("Intro");
}

void CameraAnimatorController::GoToTrack() {
    Set("Track");
}

void CameraAnimatorController::GoToEnd() {
    Set("End");
}

void CameraAnimatorController::Set(const char* trigger) {
    _animator->SetTrigger(trigger);
}

}  // namespace game

IMMUNE_REGISTER(game::CameraAnimatorController) {
    type.Handler("GoToIntro", &game::CameraAnimatorController::GoToIntro)
        .Handler("GoToTrack", &game::CameraAnimatorController::GoToTrack)
        .Handler("GoToEnd", &game::CameraAnimatorController::GoToEnd);
}
