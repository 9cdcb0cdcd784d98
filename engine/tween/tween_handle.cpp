#include "engine/tween/tween_handle.h"

#include "engine/tween/tween.h"

#include <algorithm>

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto t = tween_.lock()) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto t = tween_.lock()) t->delay = std::max(0.f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    if (auto t = tween_.lock()) t->realTime = realTime;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto t = tween_.lock()) t->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill() const {
    if (auto t = tween_.lock()) t->Kill();
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive();
}

}  // namespace engine
