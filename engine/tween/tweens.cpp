/*
 * Builds a Tween for each request and adds it to the TweenSystem of the target's world, whose
 * handle goes back to the caller. Transform tweens pass through OnTransform, shakes and floats go
 * straight to Start, and Complete and Kill look up the system the same way. Nothing is stored
 * here, and a world without a TweenSystem makes every call throw.
 */
#include "engine/tween/tweens.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

#include <utility>

namespace engine {

namespace {

TweenHandle Start(Object& target, Tween tween) {
    return TweenSystem::Of(target.world()).Add(std::move(tween));
}

// Callers fill the target their channel does not concern with a neutral value: identity for
// positions and scales, zero for rotations.
TweenHandle OnTransform(Object& object, Tween::Channel channel, vec3 to, quat toRotation,
                        float duration) {
    return Start(object, Tween::OfTransform(object, channel, to, toRotation, duration));
}

}  // namespace

TweenHandle Tweens::Move(Object& object, vec3 to, float duration) {
    return OnTransform(object, Tween::Channel::Position, to, kIdentity, duration);
}

TweenHandle Tweens::LocalMove(Object& object, vec3 to, float duration) {
    return OnTransform(object, Tween::Channel::LocalPosition, to, kIdentity, duration);
}

TweenHandle Tweens::Rotate(Object& object, quat to, float duration) {
    return OnTransform(object, Tween::Channel::Rotation, vec3(0.f), to, duration);
}

// The angles become a single orientation before the tween exists, so whole turns are lost: 360
// degrees about an axis ends where 0 does.
TweenHandle Tweens::Rotate(Object& object, vec3 eulerDegrees, float duration) {
    return Rotate(object, EulerDegrees(eulerDegrees), duration);
}

TweenHandle Tweens::LocalRotate(Object& object, quat to, float duration) {
    return OnTransform(object, Tween::Channel::LocalRotation, vec3(0.f), to, duration);
}

TweenHandle Tweens::LocalRotate(Object& object, vec3 eulerDegrees, float duration) {
    return LocalRotate(object, EulerDegrees(eulerDegrees), duration);
}

TweenHandle Tweens::Scale(Object& object, vec3 to, float duration) {
    return OnTransform(object, Tween::Channel::LocalScale, to, kIdentity, duration);
}

TweenHandle Tweens::ShakePosition(Object& object, float duration, vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return Start(object,
                 Tween::OfShake(object, {strength, vibrato, randomness, fadeOut}, duration));
}

TweenHandle Tweens::Float(Component& owner, Getter getter, Setter setter, float to,
                          float duration) {
    return Start(owner.object(),
                 Tween::OfFloat(owner, std::move(getter), std::move(setter), to, duration));
}

// The getter holds its own copy of from because it is called after this function has returned. It
// ignores whatever value the setter's target has at that time.
TweenHandle Tweens::Float(Component& owner, Setter setter, float from, float to, float duration) {
    return Float(
        owner, [from] { return from; }, std::move(setter), to, duration);
}

// Inactive tweens are left out of the count, so 0 means nothing was running.
int Tweens::Complete(Object& object) {
    return TweenSystem::Of(object.world()).Complete(object);
}

int Tweens::Kill(Object& object) {
    return TweenSystem::Of(object.world()).Kill(object);
}

}  // namespace engine
