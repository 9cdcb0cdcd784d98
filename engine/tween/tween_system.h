#pragma once
// Runs the tweens of one world at FramePhase::Tweens, after routines. The game adds it once:
//   world.AddSystem<engine::TweenSystem>();
// and starts tweens through Tweens (engine/tween/tweens.h), which finds it with
// TweenSystem::Of(world); a world without one fails there with a message saying how to add it.
//
// Every tween advances in each tween phase after it was made, by that frame's game time (or real
// time, when asked), so a tween made in an Update moves in the same frame and one with duration 0
// lands on its end values at the next tween phase. A tween made during the tween phase (in a
// completion callback, say) starts at the next one. Tweens advance in the order they were made;
// their slots are reused, so a steady game allocates nothing here.

#include "engine/core/system.h"
#include "engine/tween/tween_handle.h"

#include <memory>
#include <vector>

namespace engine {

class Object;
class World;

class TweenSystem : public System {
  public:
    TweenSystem();

    static TweenSystem& Of(World& world);

    TweenHandle Add(Tween tween);
    // Every live tween of target jumps to its end values at once, without callbacks.
    int Complete(const Object& target);
    // Every live tween of target stops where it is, without callbacks.
    int Kill(const Object& target);
    int ActiveCount() const;

    void Run(FramePhase phase, World& world) override;

  private:
    std::shared_ptr<TweenPool> pool_;
    std::vector<int> order_;  // slots, in the order their tweens were made
};

}  // namespace engine
