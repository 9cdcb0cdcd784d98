#pragma once
// Plays an input script into an Input, frame by frame: the backend of tests, replays and autoplay.

#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace engine {

class ScriptedInput {
  public:
    explicit ScriptedInput(InputScript script);

    // Call before input.BeginFrame(frame): hands over every event up to that frame not handed
    // over yet.
    void Feed(Input& input, int frame);
    // The screen the script's pixels are on; the shell makes it the screen's size.
    glm::vec2 ScreenSize() const { return script_.screenSize; }
    // Every event has been handed over.
    bool Finished() const { return next_ == script_.events.size(); }

  private:
    InputScript script_;
    size_t next_ = 0;
};

}  // namespace engine
