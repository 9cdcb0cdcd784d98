// Input scripts and recordings: whatever parses must format to text that parses to the same
// script.

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "fuzz/fuzz_support.h"

#include <string_view>

// Turns off the log's stderr output once, before the first input runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto script = engine::InputScript::Parse(text, "fuzz.input");
    // Refusing the input is a valid outcome; only text that parses is held to the round trip.
    if (!script) return 0;
    std::string formatted = script->Format();
    auto again = engine::InputScript::Parse(formatted, "formatted.input");
    if (!again) fuzz::Fail("a formatted script does not parse:\n" + formatted);
    // Compares the parsed scripts rather than the texts, so input laid out differently from
    // Format's output still passes when screen size and events match.
    if (again->screenSize != script->screenSize || again->events != script->events)
        fuzz::Fail("a formatted script reads back differently:\n" + formatted);
    return 0;
}
