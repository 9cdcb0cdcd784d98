#pragma once
// The pointer input of one frame. Backends push events; the frame loop calls BeginFrame once per
// frame, and everything read afterwards in that frame stays put.

#include "engine/input/frame_action.h"
#include "engine/input/pointer_event.h"
#include "engine/input/pointer_state.h"
#include "engine/input/touch.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Input {
  public:
    using EventListener = std::function<void(const PointerEvent&)>;

    // Takes effect at the first BeginFrame whose frame is at least event.frame.
    void Push(const PointerEvent& event);
    void BeginFrame(int frame);

    const PointerState& Pointer() const { return pointer_; }
    // The primary pointer as a touch (id 0) while it is down and in the frame it goes up.
    const std::vector<Touch>& Touches() const { return touches_; }

    // The back action (Escape on a keyboard, the Android back key), as the backend saw it:
    // it takes effect at the next BeginFrame, where BackPressed() is true for that one frame and
    // every back listener runs once. Several presses before one frame count once.
    void PushBack() { back_.Push(); }
    bool BackPressed() const { return back_.Active(); }
    using BackListener = FrameAction::Listener;
    // Returns an id for RemoveBackListener; listeners run in the order they were added.
    int AddBackListener(BackListener listener) { return back_.AddListener(std::move(listener)); }
    void RemoveBackListener(int id) { back_.RemoveListener(id); }

    // The game lost the player's attention (the window lost focus or was minimised, the page
    // was hidden), with the same one-frame semantics as the back action.
    void PushFocusLost() { focusLost_.Push(); }
    bool FocusLost() const { return focusLost_.Active(); }
    using FocusLostListener = FrameAction::Listener;
    int AddFocusLostListener(FocusLostListener listener) {
        return focusLost_.AddListener(std::move(listener));
    }
    void RemoveFocusLostListener(int id) { focusLost_.RemoveListener(id); }

    // Sees each event as it takes effect, stamped with the frame it took effect in. One
    // listener at a time; an empty one removes it.
    void SetEventListener(EventListener listener);

  private:
    void Apply(const PointerEvent& event);
    void UpdateTouches(glm::vec2 positionAtFrameStart);

    PointerState pointer_;
    std::vector<Touch> touches_;
    // Ordered by frame; events of one frame keep the order they came in.
    std::deque<PointerEvent> pending_;
    EventListener listener_;
    FrameAction back_;
    FrameAction focusLost_;
};

}  // namespace engine
