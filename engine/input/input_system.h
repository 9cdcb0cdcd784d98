#pragma once
// Brings the frame's pointer input in at the start of every frame, from a script when one is given.

#include "engine/core/system.h"
#include "engine/input/scripted_input.h"

#include <optional>

namespace engine {

class InputSystem : public System {
  public:
    InputSystem() = default;
    explicit InputSystem(ScriptedInput script) : script_(std::move(script)) {}

    void Run(FramePhase phase, World& world) override;
    bool ScriptFinished() const { return !script_ || script_->Finished(); }

  private:
    std::optional<ScriptedInput> script_;
};

}  // namespace engine
