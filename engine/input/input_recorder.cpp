/*
 * Hooks the input's listener, so events arrive already applied and stamped; the destructor unhooks
 * it because the lambda holds a pointer to this recorder.
 */
#include "engine/input/input_recorder.h"

#include "engine/display/screen.h"

namespace engine {

InputRecorder::InputRecorder(Input& input, const Screen& screen) : input_(input), screen_(screen) {
    input_.SetEventListener([this](const PointerEvent& event) { events_.push_back(event); });
}

InputRecorder::~InputRecorder() {
    input_.SetEventListener(nullptr);
}

InputScript InputRecorder::Script() const {
    return {screen_.Size(), events_};
}

}  // namespace engine
