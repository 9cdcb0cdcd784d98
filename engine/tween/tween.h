#pragma once
// One running tween, whatever it animates: timing, delay, ease, clock, completion callback and
// the liveness of its target. What it animates is a channel: a transform value of its target
// (read when the tween starts, after its delay) or a float through a getter and a setter. A tween
// holds its callables in place, so starting one allocates nothing once the system has room.

#include "engine/core/inline_function.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/shake_path.h"

#include <memory>
#include <optional>

namespace engine {

class Component;
class Object;

class Tween {
  public:
    using Getter = InlineFunction<float()>;
    using Setter = InlineFunction<void(float)>;
    using Callback = InlineFunction<void()>;

    enum class Channel {
        Position,
        LocalPosition,
        Rotation,
        LocalRotation,
        LocalScale,
        Shake,
        Float
    };

    struct Shake {
        vec3 strength{0.f};
        int vibrato = 10;
        float randomness = 90.f;
        bool fadeOut = true;
    };

    Tween() = default;
    // A transform channel of target, toward `to` (vec3 channels) or `toRotation`.
    static Tween OfTransform(Object& target, Channel channel, vec3 to, quat toRotation,
                             float duration);
    static Tween OfShake(Object& target, const Shake& shake, float duration);
    // A float of owner's, from getter's value at the start to `to`.
    static Tween OfFloat(Component& owner, Getter getter, Setter setter, float to, float duration);

    // Advances by delta seconds of its clock.
    void Advance(double delta);
    // Jumps to the end values without the completion callback.
    void Complete();
    void Kill() { state_ = State::Killed; }
    bool IsActive() const { return state_ == State::Running && TargetAlive(); }
    bool Targets(const Object& object) const { return target_ == &object; }

    Ease ease = Ease::Unset;
    double delay = 0.0;
    bool realTime = false;
    Callback onComplete;

  private:
    enum class State { Running, Completed, Killed };

    bool TargetAlive() const;
    // "Scale tween of Level/Pickup/Mesh": made only when a failure needs it.
    std::string Label() const;
    // Runs fn; a failure is logged with the tween's label. False when fn failed.
    template <class F>
    bool Guard(const char* what, F&& fn);
    void Start();
    void Apply(float eased);
    // Starts the tween if needed and writes the value for raw progress t; false when that failed.
    bool Write(float t);

    Object* target_ = nullptr;
    // The target, or the component that owns a float tween.
    std::shared_ptr<const LifeToken> life_;
    const Component* owner_ = nullptr;
    Channel channel_ = Channel::Float;
    double duration_ = 0.0;
    vec3 fromVector_{0.f};
    vec3 toVector_{0.f};
    quat fromRotation_ = kIdentity;
    quat toRotation_ = kIdentity;
    float fromFloat_ = 0.f;
    float toFloat_ = 0.f;
    Getter getter_;
    Setter setter_;
    Shake shake_;
    std::optional<ShakePath> path_;
    bool started_ = false;
    double elapsed_ = 0.0;
    State state_ = State::Running;
};

}  // namespace engine
