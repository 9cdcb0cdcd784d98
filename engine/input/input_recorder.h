#pragma once
// Records the events an Input applies, in the script format, so that a run can be replayed
// exactly. The input must outlive the recorder; it takes the input's one event listener.

#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace engine {

class InputRecorder {
  public:
    explicit InputRecorder(Input& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The events so far, with the current screen size.
    InputScript Script() const;

  private:
    Input& input_;
    std::vector<PointerEvent> events_;
};

}  // namespace engine
