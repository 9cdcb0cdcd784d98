// Command lines of immune-run and immune-track: the input cut at NUL bytes into words.

#include "app/options.h"
#include "fuzz/fuzz_support.h"
#include "tools/track/tool_arguments.h"
#include "tools/track/tool_error.h"

#include <string>
#include <vector>

// Feeds the same words to both command-line parsers, then each word alone to the index and point
// parsers. Results are dropped: a ToolError counts as a normal refusal, and any other exception
// ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> words = fuzz::SplitAtNul(data, size, 64);
    (void)app::ParseOptions(words, "assets", "", "/home/player");
    try {
        game::ToolArguments parsed = game::ParseToolArguments(words);
        for (const auto& [name, value] : parsed.options) (void)parsed.Value(name);
    } catch (const game::ToolError&) {
    }
    for (const std::string& word : words) {
        try {
            (void)game::ParseIndex(word, "index");
        } catch (const game::ToolError&) {
        }
        // Has its own try block, so a word refused by ParseIndex still reaches ParsePoint.
        try {
            (void)game::ParsePoint(word, "point");
        } catch (const game::ToolError&) {
        }
    }
    return 0;
}
