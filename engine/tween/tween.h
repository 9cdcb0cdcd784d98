#pragma once
// One running tween, whatever it animates: timing, delay, ease, clock, completion callback and
// the liveness of its target. What it animates comes in as a starter: called once when the tween
// begins (after its delay), it reads the start values and returns the writer that applies an
// eased progress (0 = start values, 1 = end values; Back and Elastic go beyond).

#include "engine/core/lifetime.h"
#include "engine/tween/ease.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;
class Object;

class Tween {
  public:
    using Writer = std::function<void(float eased)>;
    using Starter = std::function<Writer()>;

    // target groups the tween for Complete and Kill; the tween ends quietly once `life` (the
    // target, or the component that owns the tween) is destroyed. owner and label name the tween
    // in failure messages.
    Tween(const Object& target, const Lifetime& life, const Component* owner, std::string label,
          float duration, Starter starter);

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
    std::function<void()> onComplete;

  private:
    enum class State { Running, Completed, Killed };

    bool TargetAlive() const;
    // Starts the tween if needed and writes the value for raw progress t; false when that failed.
    bool Write(float t);

    const Object* target_;
    std::weak_ptr<LifeToken> life_;
    const Component* owner_;
    std::string label_;
    double duration_;
    Starter starter_;
    Writer writer_;
    double elapsed_ = 0.0;
    State state_ = State::Running;
};

}  // namespace engine
