/*
 * Parses JSON under the engine's own limits and turns a failure into a ToolError that names the
 * place; the path serves only for those messages.
 */
#include "tools/track/json_file.h"

#include "engine/data/json_file.h"
#include "engine/data/json_text.h"
#include "tools/track/tool_error.h"

#include <fmt/format.h>

namespace game {

using nlohmann::ordered_json;

ordered_json ParseJsonText(const std::string& path, const std::string& text) {
    // The game's limits: a file the tool accepts is one the game can load.
    const engine::JsonLimits limits;
    auto parsed = engine::ParseJsonText<ordered_json>(text, limits.maxDepth);
    if (!parsed.value) {
        throw ToolError(fmt::format("{}:{}:{}: malformed JSON: {}", path, parsed.error.line,
                                    parsed.error.column, parsed.error.message));
    }
    // The search fills `at` with the location of the oversized list, so the message can point to
    // it.
    if (std::string at; engine::FindOversizedArray(*parsed.value, limits.maxArrayItems, at)) {
        throw ToolError(
            fmt::format("{}: {}: a list of more than {} items, which the game does not read", path,
                        at, limits.maxArrayItems));
    }
    // Moved out of the optional to avoid copying the whole document.
    return std::move(*parsed.value);
}

}  // namespace game
