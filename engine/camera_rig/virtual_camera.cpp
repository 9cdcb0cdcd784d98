/*
 * Builds the state anew each frame from the object's own transform, then lets the stages overwrite
 * their parts. The order matters: Aim measures its direction from the position that Body and its
 * extensions left. When the frames are continuous, damping starts from previous_, the finished
 * state of the last Compute.
 */
#include "engine/camera_rig/virtual_camera.h"

#include "engine/camera_rig/camera_rig_extension.h"
#include "engine/camera_rig/damping.h"
#include "engine/core/transform.h"
#include "engine/data/codec.h"

IMMUNE_ENUM(engine::FollowSpace, "World", "Target", "TargetYaw");

IMMUNE_REGISTER(engine::VirtualCamera) {
    type.Base<engine::VirtualCameraBase>()
        .Field("followOffset", &engine::VirtualCamera::followOffset)
        .Field("followSpace", &engine::VirtualCamera::followSpace)
        .Field("positionDamping", &engine::VirtualCamera::positionDamping)
        .Field("lookAtOffset", &engine::VirtualCamera::lookAtOffset)
        .Field("aimDamping", &engine::VirtualCamera::aimDamping);
}

namespace engine {

namespace {

// The axes along which followOffset is laid out and the position damping is measured.
quat OffsetAxes(const Transform& target, FollowSpace space) {
    switch (space) {
        case FollowSpace::World:
            return kIdentity;
        case FollowSpace::Target:
            return target.Rotation();
        case FollowSpace::TargetYaw: {
            vec3 ahead = target.Forward();
            // Dropping the height keeps only the heading: a forward of (0, -0.6, 0.8) becomes (0,
            // 0, 1), so a target that pitches does not swing the camera up or down.
            ahead.y = 0.f;
            return LookRotation(Normalize(ahead));
        }
    }
    return kIdentity;
}

}  // namespace

// Disabled ones are skipped, so several may sit on the object and the first enabled one counts.
CameraNoise* VirtualCamera::Noise() const {
    for (CameraNoise* noise : object().GetComponents<CameraNoise>())
        if (noise->enabled()) return noise;
    return nullptr;
}

CameraState VirtualCamera::Compute(const RigFrame& frame, bool continuous) {
    CameraState state;
    // This pose stands wherever a stage finds no target.
    state.rawPosition = transform().Position();
    state.rawOrientation = transform().Rotation();
    state.SetFieldOfView(fieldOfView);

    Body(state, frame.deltaTime, continuous);
    RunExtensions(CameraStage::Body, state, frame.deltaTime);
    Aim(state, frame.deltaTime, continuous);
    RunExtensions(CameraStage::Aim, state, frame.deltaTime);
    // Runs after Aim, so this frame's aim is not worked out from a shaken position.
    if (CameraNoise* noise = Noise()) noise->Apply(state, frame.deltaTime);
    RunExtensions(CameraStage::Noise, state, frame.deltaTime);
    RunExtensions(CameraStage::Finalize, state, frame.deltaTime);

    // Saved after the last stage, so a raw position or orientation changed by an extension is
    // where the next frame's damping begins.
    previous_ = state;
    return state;
}

void VirtualCamera::Body(CameraState& state, float deltaTime, bool continuous) const {
    const Object* target = FollowTarget();
    if (!target) return;
    const quat axes = OffsetAxes(target->transform, followSpace);
    const vec3 wanted = target->transform.Position() + axes * followOffset;
    // With no frame just before to go on from, the camera jumps to its place instead of gliding in
    // from an old one.
    if (!continuous) {
        state.rawPosition = wanted;
        return;
    }
    // The gap is turned into the follow axes so that each damping time acts along its own axis,
    // then turned back below. With axes yawed 90 degrees, a world gap of (2, 0, 0) is (0, 0, 2)
    // here and only positionDamping.z applies; a fraction of 0.5 moves the camera 1 along world x.
    const vec3 gap = glm::inverse(axes) * (wanted - previous_.rawPosition);
    const vec3 closed{gap.x * DampedFraction(positionDamping.x, deltaTime),
                      gap.y * DampedFraction(positionDamping.y, deltaTime),
                      gap.z * DampedFraction(positionDamping.z, deltaTime)};
    state.rawPosition = previous_.rawPosition + axes * closed;
}

void VirtualCamera::Aim(CameraState& state, float deltaTime, bool continuous) const {
    const Object* target = LookAtTarget();
    if (!target) return;
    const Transform& t = target->transform;
    // The offset turns with the target, and the direction starts at this frame's already damped
    // position.
    const vec3 toPoint = t.Position() + t.Rotation() * lookAtOffset - state.rawPosition;
    // Standing on the point itself gives no direction: keep the way the camera faced.
    if (glm::length(toPoint) <= kEpsilonNormal) {
        // Without a previous frame the object's own orientation stays in place.
        if (continuous) state.rawOrientation = previous_.rawOrientation;
        return;
    }
    const quat wanted = LookRotation(toPoint, kUp);
    // Damping turns from the previous orientation, not from the object's own, by the share of the
    // angle due in this time step.
    state.rawOrientation =
        continuous ? Slerp(previous_.rawOrientation, wanted, DampedFraction(aimDamping, deltaTime))
                   : wanted;
}

// Called once per stage; each extension gets the stage and picks out the ones it cares about.
// Disabled ones are skipped.
void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    for (CameraRigExtension* extension : object().GetComponents<CameraRigExtension>())
        if (extension->enabled()) extension->PostStage(*this, stage, state, deltaTime);
}

}  // namespace engine
