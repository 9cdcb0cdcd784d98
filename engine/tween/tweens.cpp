#include "engine/tween/tweens.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

#include <memory>
#include <string>

namespace engine {

namespace {

TweenHandle Start(Object& target, const Lifetime& life, const Component* owner, std::string label,
                  float duration, Tween::Starter starter) {
    return TweenSystem::Of(target.world())
        .Add(std::make_shared<Tween>(target, life, owner, std::move(label), duration,
                                     std::move(starter)));
}

// Any value with a getter, a setter and an interpolation that may run past 0..1.
template <class T, class Get, class Set, class Mix>
TweenHandle Between(Object& target, const Lifetime& life, const Component* owner, std::string label,
                    float duration, Get get, Set set, T to, Mix mix) {
    return Start(target, life, owner, std::move(label), duration, [=]() -> Tween::Writer {
        const T from = get();
        return [=](float eased) { set(mix(from, to, eased)); };
    });
}

std::string LabelFor(const char* kind, const Object& object) {
    return std::string(kind) + " tween of " + object.Path();
}

// glm::mix lands exactly on b at 1, so a finished tween leaves exact end values.
vec3 MixVec(vec3 a, vec3 b, float t) {
    return glm::mix(a, b, t);
}
// glm::slerp takes the shorter arc and, unlike engine::Slerp, lets overshooting eases overshoot.
quat MixQuat(quat a, quat b, float t) {
    return glm::slerp(a, b, t);
}
float MixFloat(float a, float b, float t) {
    return glm::mix(a, b, t);
}

template <class T, class Get, class Set, class Mix>
TweenHandle OnTransform(const char* kind, Object& object, float duration, Get get, Set set, T to,
                        Mix mix) {
    Transform& tr = object.transform;
    return Between(
        object, object, nullptr, LabelFor(kind, object), duration,
        [&tr, get] { return (tr.*get)(); }, [&tr, set](T v) { (tr.*set)(v); }, to, mix);
}

}  // namespace

TweenHandle Tweens::Move(Object& object, vec3 to, float duration) {
    return OnTransform("Move", object, duration, &Transform::Position, &Transform::SetPosition, to,
                       MixVec);
}

TweenHandle Tweens::LocalMove(Object& object, vec3 to, float duration) {
    return OnTransform("LocalMove", object, duration, &Transform::LocalPosition,
                       &Transform::SetLocalPosition, to, MixVec);
}

TweenHandle Tweens::Rotate(Object& object, quat to, float duration) {
    return OnTransform("Rotate", object, duration, &Transform::Rotation, &Transform::SetRotation,
                       to, MixQuat);
}

TweenHandle Tweens::Rotate(Object& object, vec3 eulerDegrees, float duration) {
    return Rotate(object, EulerDegrees(eulerDegrees), duration);
}

TweenHandle Tweens::LocalRotate(Object& object, quat to, float duration) {
    return OnTransform("LocalRotate", object, duration, &Transform::LocalRotation,
                       &Transform::SetLocalRotation, to, MixQuat);
}

TweenHandle Tweens::LocalRotate(Object& object, vec3 eulerDegrees, float duration) {
    return LocalRotate(object, EulerDegrees(eulerDegrees), duration);
}

TweenHandle Tweens::Scale(Object& object, vec3 to, float duration) {
    return OnTransform("Scale", object, duration, &Transform::LocalScale, &Transform::SetLocalScale,
                       to, MixVec);
}

TweenHandle Tweens::ShakePosition(Object& object, float duration, vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    Transform& tr = object.transform;
    return Start(object, object, nullptr, LabelFor("ShakePosition", object), duration,
                 [&tr, strength, vibrato, randomness, fadeOut]() -> Tween::Writer {
                     const vec3 rest = tr.LocalPosition();
                     ShakePath path(strength, vibrato, randomness, fadeOut);
                     return [&tr, rest, path = std::move(path)](float eased) {
                         tr.SetLocalPosition(rest + path.OffsetAt(eased));
                     };
                 });
}

TweenHandle Tweens::Float(Component& owner, Getter getter, Setter setter, float to,
                          float duration) {
    return Between(owner.object(), owner, &owner, "Float tween", duration, std::move(getter),
                   std::move(setter), to, MixFloat);
}

TweenHandle Tweens::Float(Component& owner, Setter setter, float from, float to, float duration) {
    return Float(
        owner, [from] { return from; }, std::move(setter), to, duration);
}

int Tweens::Complete(Object& object) {
    return TweenSystem::Of(object.world()).Complete(object);
}

int Tweens::Kill(Object& object) {
    return TweenSystem::Of(object.world()).Kill(object);
}

}  // namespace engine
