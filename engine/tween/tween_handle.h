#pragma once
// What a tween's creator keeps: chain the settings right after creating it,
//   Tweens::Move(object, to, 1.f).SetEase(Ease::OutBack).OnComplete([this] { Arrived(); });
// A handle to a finished, killed or never-made tween is inactive, and its calls do nothing; so is
// one whose world is gone.

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TweenPool;

class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<TweenPool> pool, int slot, uint32_t generation)
        : pool_(std::move(pool)), slot_(slot), generation_(generation) {}

    TweenHandle SetEase(Ease ease) const;
    // Seconds of the tween's clock before it starts; the start values are read when it starts.
    TweenHandle SetDelay(float seconds) const;
    // Real time runs on while the game is paused; game time (the default) stops with it.
    TweenHandle SetRealTime(bool realTime = true) const;
    // Runs once when the tween reaches its end by itself; replaces an earlier callback.
    TweenHandle OnComplete(Tween::Callback callback) const;

    // Stops the tween where it is, without the callback.
    void Kill() const;
    bool IsActive() const;

  private:
    // The tween while its slot still holds it.
    Tween* Get() const;

    std::weak_ptr<TweenPool> pool_;
    int slot_ = -1;
    uint32_t generation_ = 0;
};

// The tweens of one system, in reused slots: a handle names a slot and the generation that was
// in it. Slots stay where they are while the pool grows, so a tween may start others from its
// own callbacks.
class TweenPool {
  public:
    // Slots made up front, so that a race starting tweens as it goes makes none.
    static constexpr int kInitialSlots = 256;
    TweenPool();

    // The slot the tween now has.
    int Add(Tween tween);
    void Free(int slot);
    Tween* At(int slot, uint32_t generation);
    Tween& operator[](int slot) { return slots_[size_t(slot)]->tween; }
    uint32_t Generation(int slot) const { return slots_[size_t(slot)]->generation; }

  private:
    struct Slot {
        Tween tween;
        uint32_t generation = 0;
        bool used = false;
    };
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<int> free_;
};

}  // namespace engine
