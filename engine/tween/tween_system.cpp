#include "engine/tween/tween_system.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem() : pool_(std::make_shared<TweenPool>()) {
    order_.reserve(TweenPool::kInitialSlots);
}

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* system = world.GetSystem<TweenSystem>()) return *system;
    throw MissingReferenceError(
        "this world has no TweenSystem: add it with world.AddSystem<engine::TweenSystem>()");
}

TweenHandle TweenSystem::Add(Tween tween) {
    const int slot = pool_->Add(std::move(tween));
    order_.push_back(slot);
    return TweenHandle(pool_, slot, pool_->Generation(slot));
}

int TweenSystem::Complete(const Object& target) {
    int count = 0;
    // By index: a writer may start new tweens while this runs.
    for (size_t i = 0; i < order_.size(); ++i) {
        Tween& tween = (*pool_)[order_[i]];
        if (!tween.IsActive() || !tween.Targets(target)) continue;
        tween.Complete();
        ++count;
    }
    return count;
}

int TweenSystem::Kill(const Object& target) {
    int count = 0;
    for (int slot : order_) {
        Tween& tween = (*pool_)[slot];
        if (!tween.IsActive() || !tween.Targets(target)) continue;
        tween.Kill();
        ++count;
    }
    return count;
}

int TweenSystem::ActiveCount() const {
    return int(std::count_if(order_.begin(), order_.end(),
                             [&](int slot) { return (*pool_)[slot].IsActive(); }));
}

void TweenSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Tweens) return;
    const Time& time = world.time;
    // Tweens added by callbacks during this loop wait for the next frame. A callback's new tween
    // may grow the pool: look the slot up each time.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = (*pool_)[order_[i]];
        tween.Advance(tween.realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(order_, [&](int slot) {
        if ((*pool_)[slot].IsActive()) return false;
        pool_->Free(slot);
        return true;
    });
}

}  // namespace engine
