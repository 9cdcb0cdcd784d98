#pragma once
// Plays an input script into an Input, frame by frame: the backend of tests, replays and autoplay.

#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace engine {

class ScriptedInput {
  public:
    explicit ScriptedInput(InputScript script);

    // Call before input.BeginFrame(frame): hands over the script's screen size and every event up
    // to that frame not handed over yet.
    void Feed(Input& input, int frame);
    // Every event has been handed over.
    bool Finished() const { return next_ == script_.events.size(); }

  private:
    InputScript script_;
    size_t next_ = 0;
};

}  // namespace engine
