/*
 * Walks the events once with a cursor; stopping at the first later frame relies on the script's
 * frame order.
 */
#include "engine/input/scripted_input.h"

namespace engine {

ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {}

void ScriptedInput::Feed(Input& input, int frame) {
    for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_)
        input.Push(script_.events[next_]);
}

}  // namespace engine
