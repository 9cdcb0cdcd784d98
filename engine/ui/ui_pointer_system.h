#pragma once
// Routes the primary pointer to the UI: a press goes to the topmost interactable element under it
// (the last one in scene order, as it is drawn last), and a release over the same button clicks it.
// Runs in the input phase, after the pointer state of the frame is in.

#include "engine/core/lifetime.h"
#include "engine/core/system.h"
#include "engine/ui/selectable.h"

namespace engine {

class UiPointerSystem : public System {
  public:
    void Run(FramePhase phase, World& world) override;

  private:
    Ref<Selectable> pressed_;
};

}  // namespace engine
