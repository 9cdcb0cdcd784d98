#include "engine/input/input_recorder.h"

#include "engine/display/screen.h"

namespace engine {

InputRecorder::InputRecorder(Input& input) : input_(input) {
    input_.SetEventListener([this](const PointerEvent& event) { events_.push_back(event); });
}

InputRecorder::~InputRecorder() {
    input_.SetEventListener(nullptr);
}

InputScript InputRecorder::Script() const {
    return {Screen::Instance().Size(), events_};
}

}  // namespace engine
