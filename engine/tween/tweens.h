#pragma once
// Starting tweens. Each call reads its start values when the tween starts (after any delay) and
// returns a handle for the settings:
//   Tweens::LocalMove(body, vec3(0.f), 0.1f);
//   Tweens::LocalRotate(child, vec3(0, 180, 0), 1.f).SetEase(Ease::InOutSine);
//   Tweens::Float(*this, [this] { return opacity; }, [this](float v) { opacity = v; }, 0.f, 1.f)
//       .OnComplete([this] { FadeOver(); });
// The object's world must have a TweenSystem (see tween_system.h). A tween ends quietly, without
// its callback, once its object (or the owning component of a Float tween) is destroyed.
// Durations below 0 count as 0.

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Component;
class Object;

class Tweens {
  public:
    using Getter = Tween::Getter;
    using Setter = Tween::Setter;

    // World position.
    static TweenHandle Move(Object& object, vec3 to, float duration);
    static TweenHandle LocalMove(Object& object, vec3 to, float duration);
    // World rotation, the shortest way.
    static TweenHandle Rotate(Object& object, quat to, float duration);
    static TweenHandle Rotate(Object& object, vec3 eulerDegrees, float duration);
    static TweenHandle LocalRotate(Object& object, quat to, float duration);
    static TweenHandle LocalRotate(Object& object, vec3 eulerDegrees, float duration);
    // Local scale.
    static TweenHandle Scale(Object& object, vec3 to, float duration);
    // Shakes the local position around where it was at the start and ends there; strength is
    // per axis in local units, vibrato the number of swings (see ShakePath).
    static TweenHandle ShakePosition(Object& object, float duration, vec3 strength,
                                     int vibrato = 10, float randomness = 90.f,
                                     bool fadeOut = true);
    // A float reached through a getter and a setter, from its value at the start.
    static TweenHandle Float(Component& owner, Getter getter, Setter setter, float to,
                             float duration);
    // The same from a given start value.
    static TweenHandle Float(Component& owner, Setter setter, float from, float to, float duration);

    // Every tween of the object, including Float tweens owned by its components: jump to the
    // end values without callbacks / stop where they are. Both give the number of tweens.
    static int Complete(Object& object);
    static int Kill(Object& object);
};

}  // namespace engine
