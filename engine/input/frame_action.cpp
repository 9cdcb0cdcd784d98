#include "engine/input/frame_action.h"

namespace engine {

void FrameAction::BeginFrame() {
    active_ = pending_;
    pending_ = false;
    if (!active_) return;
    // A snapshot: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener();
}

int FrameAction::AddListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void FrameAction::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
