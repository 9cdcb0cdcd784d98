/*
 * Keeps tweens in reused slots, each reached by slot number and generation. A handle looks its
 * tween up afresh on every call, and does nothing when the pool is gone, the slot is free or its
 * generation has moved on.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>

namespace engine {

TweenPool::TweenPool() {
    slots_.reserve(kInitialSlots);
    free_.reserve(kInitialSlots);
    // Counts down so that slot 0 ends up at the back of free_ and is handed out first.
    for (int i = kInitialSlots - 1; i >= 0; --i) {
        slots_.push_back(std::make_unique<Slot>());
        free_.push_back(i);
    }
}

int TweenPool::Add(Tween tween) {
    int slot = int(slots_.size());
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slots_.push_back(std::make_unique<Slot>());
        // Room for every slot's index, so that Free can push without allocating.
        free_.reserve(slots_.capacity());
    }
    Slot& s = *slots_[size_t(slot)];
    s.tween = std::move(tween);
    s.used = true;
    return slot;
}

void TweenPool::Free(int slot) {
    Slot& s = *slots_[size_t(slot)];
    // Its callables and start values go now; the slot's storage stays for the next tween.
    s.tween = Tween();
    s.used = false;
    // A handle to slot 3 at generation 0 finds nothing once the slot is freed, even after a new
    // tween moves in at generation 1.
    ++s.generation;
    free_.push_back(slot);
}

Tween* TweenPool::At(int slot, uint32_t generation) {
    if (slot < 0 || size_t(slot) >= slots_.size()) return nullptr;
    Slot& s = *slots_[size_t(slot)];
    return s.used && s.generation == generation ? &s.tween : nullptr;
}

Tween* TweenHandle::Get() const {
    auto pool = pool_.lock();
    return pool ? pool->At(slot_, generation_) : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* t = Get()) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* t = Get()) t->delay = std::max(0.f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    if (Tween* t = Get()) t->realTime = realTime;
    return *this;
}

TweenHandle TweenHandle::OnComplete(Tween::Callback callback) const {
    if (Tween* t = Get()) t->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill() const {
    if (Tween* t = Get()) t->Kill();
}

bool TweenHandle::IsActive() const {
    Tween* t = Get();
    return t && t->IsActive();
}

}  // namespace engine
