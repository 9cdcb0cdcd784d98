/*
 * Turns JSON text into ordered_json and back, so that a file read, changed and written again keeps
 * its key order. Parsing is left to the engine, whose error position becomes a ToolError that
 * starts with path, line and column. Output goes through the recursive Format unless compact text
 * is asked for.
 */
#include "tools/track/json_file.h"

#include "engine/data/json_file.h"
#include "engine/data/json_text.h"
#include "tools/track/tool_error.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

using nlohmann::ordered_json;

namespace {

bool IsFlat(const ordered_json& j) {
    return std::none_of(j.begin(), j.end(),
                        [](const ordered_json& e) { return e.is_structured(); });
}

// The caller has already written the indentation and key before j, so only the inner lines and the
// closing bracket are indented here. With a step of two spaces, {"a":[1,2],"b":{}} becomes an
// opening brace, the indented lines "a": [1, 2], and "b": {}, and a closing brace on its own line.
void Format(const ordered_json& j, const std::string& step, const std::string& indent,
            std::string& out) {
    if (!j.is_structured() || j.empty()) {
        out += j.dump();
        return;
    }
    if (j.is_array() && IsFlat(j)) {
        out += '[';
        for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
        out += ']';
        return;
    }
    std::string inner = indent + step;
    out += j.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        out += (first ? "" : ",\n") + inner;
        first = false;
        // Dumping the key as a JSON string adds the quotes and escapes.
        if (j.is_object()) out += ordered_json(it.key()).dump() + ": ";
        Format(it.value(), step, inner, out);
    }
    out += "\n" + indent + (j.is_object() ? "}" : "]");
}

}  // namespace

std::string FormatJson(const ordered_json& j, int indentWidth, char indentChar) {
    if (indentWidth < 0) return j.dump();
    std::string out;
    Format(j, std::string(static_cast<std::size_t>(indentWidth), indentChar), "", out);
    return out;
}

ordered_json ParseJsonText(const std::string& path, const std::string& text) {
    // The game's limits: a file the tool accepts is one the game can load.
    const engine::JsonLimits limits;
    auto parsed = engine::ParseJsonText<ordered_json>(text, limits.maxDepth);
    if (!parsed.value) {
        throw ToolError(fmt::format("{}:{}:{}: malformed JSON: {}", path, parsed.error.line,
                                    parsed.error.column, parsed.error.message));
    }
    if (std::string at; engine::FindOversizedArray(*parsed.value, limits.maxArrayItems, at)) {
        throw ToolError(
            fmt::format("{}: {}: a list of more than {} items, which the game does not read", path,
                        at, limits.maxArrayItems));
    }
    return std::move(*parsed.value);
}

}  // namespace game
