/*
 * Holds queued pointer events until their frame comes, then folds them into one pointer state and
 * at most one touch. Push only sorts an event into the queue. BeginFrame clears the one-frame
 * flags, applies what is due through Apply, derives the touch list and last runs the back and
 * focus listeners, which therefore see the finished pointer state.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::Push(const PointerEvent& event) {
    // Searching past equal frames keeps events of one frame in arrival order: with 3, 5 and 7
    // queued, another 5 goes just before the 7.
    auto later = std::upper_bound(
        pending_.begin(), pending_.end(), event.frame,
        [](int frame, const PointerEvent& queued) { return frame < queued.frame; });
    pending_.insert(later, event);
}

void Input::BeginFrame(int frame) {
    glm::vec2 positionAtFrameStart = pointer_.position;
    pointer_.pressed = false;
    pointer_.released = false;
    while (!pending_.empty() && pending_.front().frame <= frame) {
        PointerEvent event = pending_.front();
        pending_.pop_front();
        event.frame = frame;
        Apply(event);
        if (listener_) listener_(event);
    }
    UpdateTouches(positionAtFrameStart);
    back_.BeginFrame();
    focusLost_.BeginFrame();
}

void Input::Apply(const PointerEvent& event) {
    pointer_.position = event.position;
    switch (event.kind) {
        case PointerEvent::Press:
            pointer_.pressed = true;
            pointer_.held = true;
            break;
        case PointerEvent::Move:
            break;
        case PointerEvent::Release:
            // A release without a press (focus came back with the button up) is not a release.
            if (!pointer_.held) break;
            pointer_.released = true;
            pointer_.held = false;
            break;
    }
}

void Input::UpdateTouches(glm::vec2 positionAtFrameStart) {
    touches_.clear();
    if (!pointer_.held && !pointer_.released) return;
    // Ended outranks Began: a press and a release applied in the same frame give a single Ended
    // touch.
    Touch::Phase phase = pointer_.released                           ? Touch::Ended
                         : pointer_.pressed                          ? Touch::Began
                         : pointer_.position != positionAtFrameStart ? Touch::Moved
                                                                     : Touch::Stationary;
    touches_.push_back({0, pointer_.position, phase});
}

void Input::SetEventListener(EventListener listener) {
    listener_ = std::move(listener);
}

}  // namespace engine
