/*
 * Moves one value from its start to its end over time and catches what its callables throw.
 * Advance turns elapsed time into progress 0..1, Write shapes that with the ease, and Apply sets
 * the result on the transform or through the setter. The start value is read on the first Write,
 * not at creation. Once completed or killed, or once its target is gone, a tween ignores Advance
 * and Complete.
 */
#include "engine/tween/tween.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times summed in floating point drift; a tween that lands this close to its end is done,
// so a 0.3 s tween at 60 frames a second takes 18 frames, not 19.
constexpr double kEndTolerance = 1e-6;

const char* KindOf(Tween::Channel channel) {
    switch (channel) {
        case Tween::Channel::Position:
            return "Move";
        case Tween::Channel::LocalPosition:
            return "LocalMove";
        case Tween::Channel::Rotation:
            return "Rotate";
        case Tween::Channel::LocalRotation:
            return "LocalRotate";
        case Tween::Channel::LocalScale:
            return "Scale";
        case Tween::Channel::Shake:
            return "ShakePosition";
        case Tween::Channel::Float:
            return "Float";
    }
    return "?";
}

}  // namespace

Tween Tween::OfTransform(Object& target, Channel channel, vec3 to, quat toRotation,
                         float duration) {
    Tween t;
    t.target_ = &target;
    t.life_ = target.SharedToken();
    t.channel_ = channel;
    t.toVector_ = to;
    t.toRotation_ = toRotation;
    t.duration_ = std::max(0.f, duration);
    return t;
}

Tween Tween::OfShake(Object& target, const Shake& shake, float duration) {
    Tween t = OfTransform(target, Channel::Shake, vec3(0.f), kIdentity, duration);
    t.shake_ = shake;
    return t;
}

Tween Tween::OfFloat(Component& owner, Getter getter, Setter setter, float to, float duration) {
    Tween t;
    t.target_ = &owner.object();
    // The component's token, not the object's, so that the tween also goes inactive when the
    // component goes while its object stays.
    t.life_ = owner.SharedToken();
    t.owner_ = &owner;
    t.channel_ = Channel::Float;
    t.getter_ = std::move(getter);
    t.setter_ = std::move(setter);
    t.toFloat_ = to;
    t.duration_ = std::max(0.f, duration);
    return t;
}

// The token is tested first because target_ is a raw pointer that must not be followed once the
// target is gone. A default-made tween has no token and counts as dead.
bool Tween::TargetAlive() const {
    // A destroyed object is still in memory until the end of the frame; it is gone already.
    return life_ && life_->alive && !target_->IsDestroying();
}

std::string Tween::Label() const {
    if (channel_ == Channel::Float) return "Float tween";
    return std::string(KindOf(channel_)) + " tween of " + target_->Path();
}

// The label is built only in the handlers, so a tween that works pays for no string. A failing
// callback of a move is logged as "OnComplete of Move tween of " and the target's path.
template <class F>
bool Tween::Guard(const char* what, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogFailure(owner_, std::string(what) + Label(), e.what());
    } catch (...) {
        LogFailure(owner_, std::string(what) + Label(), "unknown failure");
    }
    return false;
}

void Tween::Start() {
    Transform& tr = target_->transform;
    switch (channel_) {
        case Channel::Position:
            fromVector_ = tr.Position();
            break;
        case Channel::LocalPosition:
            fromVector_ = tr.LocalPosition();
            break;
        case Channel::Rotation:
            fromRotation_ = tr.Rotation();
            break;
        case Channel::LocalRotation:
            fromRotation_ = tr.LocalRotation();
            break;
        case Channel::LocalScale:
            fromVector_ = tr.LocalScale();
            break;
        case Channel::Shake:
            fromVector_ = tr.LocalPosition();
            // Building the path draws from the world's random stream, so the draws happen when the
            // shake starts, after its delay, and not when it is created.
            path_.emplace(target_->world().random(), shake_.strength, shake_.vibrato,
                          shake_.randomness, shake_.fadeOut);
            break;
        case Channel::Float:
            fromFloat_ = getter_();
            break;
    }
}

// glm::mix lands exactly on b at 1, so a finished tween leaves exact end values. glm::slerp takes
// the shorter arc and, unlike engine::Slerp, lets overshooting eases overshoot.
void Tween::Apply(float eased) {
    Transform& tr = target_->transform;
    switch (channel_) {
        case Channel::Position:
            return tr.SetPosition(glm::mix(fromVector_, toVector_, eased));
        case Channel::LocalPosition:
            return tr.SetLocalPosition(glm::mix(fromVector_, toVector_, eased));
        case Channel::Rotation:
            return tr.SetRotation(glm::slerp(fromRotation_, toRotation_, eased));
        case Channel::LocalRotation:
            return tr.SetLocalRotation(glm::slerp(fromRotation_, toRotation_, eased));
        case Channel::LocalScale:
            return tr.SetLocalScale(glm::mix(fromVector_, toVector_, eased));
        case Channel::Shake:
            // OffsetAt clamps its input, so an overshooting ease cannot leave the path; at 1 the
            // offset is zero, which puts the target back where it started.
            return tr.SetLocalPosition(fromVector_ + path_->OffsetAt(eased));
        case Channel::Float:
            return setter_(glm::mix(fromFloat_, toFloat_, eased));
    }
}

bool Tween::Write(float t) {
    return Guard("", [&] {
        if (!started_) {
            Start();
            started_ = true;
        }
        Apply(EaseValue(ease, t));
    });
}

void Tween::Advance(double delta) {
    if (!IsActive()) return;
    elapsed_ += delta;
    const double run = elapsed_ - delay;
    if (run < -kEndTolerance) return;
    const bool done = run >= duration_ - kEndTolerance;
    // With a delay of 0.5 and a duration of 2, an elapsed time of 1 gives run 0.5 and t 0.25. A
    // zero duration is already done here, so it never becomes the divisor; max covers a run
    // slightly below zero that the tolerance let through.
    const float t = done ? 1.f : float(std::max(0.0, run) / duration_);
    // A writer that fails would fail every frame: the tween ends with the logged failure.
    if (!Write(t)) {
        state_ = State::Killed;
        return;
    }
    if (!done) return;
    state_ = State::Completed;
    if (onComplete) Guard("OnComplete of ", onComplete);
}

void Tween::Complete() {
    if (!IsActive()) return;
    // Set before the write, so a setter that calls Complete again returns at once instead of
    // recursing. A tween still in its delay is started by this write and jumps straight to its
    // end.
    state_ = State::Completed;
    Write(1.f);
}

}  // namespace engine
