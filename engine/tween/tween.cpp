#include "engine/tween/tween.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times summed in floating point drift; a tween that lands this close to its end is done,
// so a 0.3 s tween at 60 frames a second takes 18 frames, not 19.
constexpr double kEndTolerance = 1e-6;
}  // namespace

Tween::Tween(const Object& target, const Lifetime& life, const Component* owner, std::string label,
             float duration, Starter starter)
    : target_(&target),
      life_(life.Token()),
      owner_(owner),
      label_(std::move(label)),
      duration_(std::max(0.f, duration)),
      starter_(std::move(starter)) {}

bool Tween::TargetAlive() const {
    auto token = life_.lock();
    // A destroyed object is still in memory until the end of the frame; it is gone already.
    return token && token->alive && !target_->IsDestroying();
}

bool Tween::Write(float t) {
    return Guarded(owner_, label_, [&] {
        if (!writer_) writer_ = starter_();
        writer_(EaseValue(ease, t));
    });
}

void Tween::Advance(double delta) {
    if (!IsActive()) return;
    elapsed_ += delta;
    const double run = elapsed_ - delay;
    if (run < -kEndTolerance) return;
    const bool done = run >= duration_ - kEndTolerance;
    const float t = done ? 1.f : float(std::max(0.0, run) / duration_);
    // A writer that fails would fail every frame: the tween ends with the logged failure.
    if (!Write(t)) {
        state_ = State::Killed;
        return;
    }
    if (!done) return;
    state_ = State::Completed;
    if (onComplete) Guarded(owner_, "OnComplete of " + label_, onComplete);
}

void Tween::Complete() {
    if (!IsActive()) return;
    state_ = State::Completed;
    Write(1.f);
}

}  // namespace engine
