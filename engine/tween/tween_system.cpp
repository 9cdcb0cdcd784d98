#include "engine/tween/tween_system.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

#include <algorithm>

namespace engine {

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* system = world.GetSystem<TweenSystem>()) return *system;
    throw MissingReferenceError(
        "this world has no TweenSystem: add it with world.AddSystem<engine::TweenSystem>()");
}

TweenHandle TweenSystem::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenSystem::Complete(const Object& target) {
    int count = 0;
    // By index: a writer may start new tweens while this runs.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto tween = tweens_[i];
        if (!tween->IsActive() || !tween->Targets(target)) continue;
        tween->Complete();
        ++count;
    }
    return count;
}

int TweenSystem::Kill(const Object& target) {
    int count = 0;
    for (auto& tween : tweens_) {
        if (!tween->IsActive() || !tween->Targets(target)) continue;
        tween->Kill();
        ++count;
    }
    return count;
}

int TweenSystem::ActiveCount() const {
    return int(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Tweens) return;
    const Time& time = world.time;
    // Tweens added by callbacks during this loop wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto tween = tweens_[i];
        tween->Advance(tween->realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive(); });
}

}  // namespace engine
