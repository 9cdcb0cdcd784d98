#pragma once
// Records the events an Input applies, in the script format, so that a run can be replayed
// exactly. The input and the screen must outlive the recorder; it takes the input's one event
// listener.

#include "engine/input/input.h"
#include "engine/input/input_script.h"

#include <vector>

namespace engine {

class Screen;

class InputRecorder {
  public:
    InputRecorder(Input& input, const Screen& screen);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The events so far, with the current screen size.
    InputScript Script() const;

  private:
    Input& input_;
    const Screen& screen_;
    std::vector<PointerEvent> events_;
};

}  // namespace engine
