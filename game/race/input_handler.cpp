#include "game/race/input_handler.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "game/race/horizontal_movment.h"

namespace game {

void InputHandler::Update() {
    const engine::Input& input = world().input();
    const engine::PointerState& pointer = input.Pointer();
    if (pointer.pressed && !_mouseDowRaised) {
        // Marked first: broken wiring of the signal is reported once per level, not per press.
        _mouseDowRaised = true;
        mouseDown->Raise();
    }
    if (allowHorizontal->Value()) {
        Drag(pointer, world().screen().Size().x);
        horizontal->SetValue(inputDelta.x * speed->Value());
    } else {
        inputDelta.x = 0.f;
        // Otherwise the last step would go on pushing the runner sideways.
        horizontal->SetValue(0.f);
        // A drag must start with a press while steering is on, or it would jump.
        initialTouchPos.reset();
    }
}

void InputHandler::OnLevelLoaded() {
    _mouseDowRaised = false;
}

void InputHandler::Drag(const engine::PointerState& pointer, float screenWidth) {
    const float snappiness = Snappiness->Value();
    if (pointer.pressed) {
        initialTouchPos = pointer.position.x;
    } else if (initialTouchPos && pointer.held) {
        const float displacement = (pointer.position.x - *initialTouchPos) / screenWidth;
        lastDeltaX = engine::LerpClamped(lastDeltaX, displacement, snappiness);
        inputDelta = {lastDeltaX, 0.f, 1.f};
        initialTouchPos = pointer.position.x;
    } else if (pointer.released) {
        inputDelta.x = 0.f;
        initialTouchPos.reset();
    } else {
        // Only shapes the start of the next drag.
        lastDeltaX = engine::LerpClamped(lastDeltaX, 0.f, snappiness * world().time.deltaTime);
    }
}

}  // namespace game

IMMUNE_REGISTER(game::InputHandler) {
    type.ExecutionOrder(game::HorizontalMovment::kStepWriterOrder)
        .Field("horizontal", &game::InputHandler::horizontal)
        .Field("speed", &game::InputHandler::speed)
        .Field("Snappiness", &game::InputHandler::Snappiness)
        .Field("allowHorizontal", &game::InputHandler::allowHorizontal)
        .Field("mouseDown", &game::InputHandler::mouseDown)
        .Field("inputDelta", &game::InputHandler::inputDelta)
        .Field("lastDeltaX", &game::InputHandler::lastDeltaX)
        .Handler("OnLevelLoaded", &game::InputHandler::OnLevelLoaded);
}
