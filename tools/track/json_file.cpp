#include "tools/track/json_file.h"

#include "tools/track/tool_error.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

using nlohmann::ordered_json;

namespace {

// DOM parser that keeps the byte position of the first error (nlohmann reports a number
// overflow without one).
class PositionedParser : public nlohmann::detail::json_sax_dom_parser<ordered_json> {
  public:
    explicit PositionedParser(ordered_json& root) : json_sax_dom_parser(root, false) {}

    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& ex) {
        failed = true;
        // The position counts the characters read; the last of them is where parsing stopped.
        errorPosition = position > 0 ? position - 1 : 0;
        errorMessage = ex.what();
        return false;
    }

    bool failed = false;
    std::size_t errorPosition = 0;
    std::string errorMessage;
};

// "[json.exception.parse_error.101] parse error at line 3, column 4: syntax error ..." ->
// "syntax error ...".
std::string PlainParseMessage(std::string message) {
    if (message.rfind("[json.exception.", 0) == 0) {
        std::size_t close = message.find("] ");
        if (close != std::string::npos) message.erase(0, close + 2);
    }
    if (message.rfind("parse error at line ", 0) == 0) {
        std::size_t colon = message.find(": ");
        if (colon != std::string::npos) message.erase(0, colon + 2);
    }
    return message;
}

std::string LineAndColumn(const std::string& text, std::size_t position) {
    position = std::min(position, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return fmt::format("{}:{}", line, position - lineStart + 1);
}

bool IsFlat(const ordered_json& j) {
    return std::none_of(j.begin(), j.end(),
                        [](const ordered_json& e) { return e.is_structured(); });
}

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
    ordered_json root;
    PositionedParser parser(root);
    ordered_json::sax_parse(text, &parser);
    if (parser.failed) {
        throw ToolError(fmt::format("{}:{}: malformed JSON: {}", path,
                                    LineAndColumn(text, parser.errorPosition),
                                    PlainParseMessage(parser.errorMessage)));
    }
    return root;
}

}  // namespace game
