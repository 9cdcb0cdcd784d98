#pragma once
// What a tween's creator keeps: chain the settings right after creating it,
//   Tweens::Move(object, to, 1.f).SetEase(Ease::OutBack).OnComplete([this] { Arrived(); });
// A handle to a finished, killed or never-made tween is inactive, and its calls do nothing.

#include "engine/tween/ease.h"

#include <functional>
#include <memory>

namespace engine {

class Tween;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle SetEase(Ease ease) const;
    // Seconds of the tween's clock before it starts; the start values are read when it starts.
    TweenHandle SetDelay(float seconds) const;
    // Real time runs on while the game is paused; game time (the default) stops with it.
    TweenHandle SetRealTime(bool realTime = true) const;
    // Runs once when the tween reaches its end by itself; replaces an earlier callback.
    TweenHandle OnComplete(std::function<void()> callback) const;

    // Stops the tween where it is, without the callback.
    void Kill() const;
    bool IsActive() const;

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
