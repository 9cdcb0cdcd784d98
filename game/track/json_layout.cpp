#include "game/track/json_layout.h"

#include <algorithm>

namespace game {

using nlohmann::ordered_json;

namespace {

bool IsPlainList(const ordered_json& j) {
    return j.is_array() && std::none_of(j.begin(), j.end(),
                                        [](const ordered_json& e) { return e.is_structured(); });
}

std::string Key(const std::string& key) {
    return ordered_json(key).dump() + ": ";
}

// With spaces after commas and colons, which the compact dump leaves out.
void OneLine(const ordered_json& j, std::string& out) {
    if (!j.is_structured() || j.empty()) {
        out += j.dump();
        return;
    }
    out += j.is_object() ? '{' : '[';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        out += first ? "" : ", ";
        first = false;
        if (j.is_object()) out += Key(it.key());
        OneLine(it.value(), out);
    }
    out += j.is_object() ? '}' : ']';
}

class Writer {
  public:
    Writer(const JsonLayout& layout, std::string& out)
        : step_(std::size_t(layout.indentWidth), layout.indentChar),
          width_(std::size_t(std::max(layout.lineWidth, 0))),
          out_(out) {}

    // `column` is where the value starts on its line (after its indentation and key).
    void Value(const ordered_json& j, const std::string& indent, std::size_t column) {
        std::string line;
        OneLine(j, line);
        if (!j.is_structured() || j.empty() || IsPlainList(j) || column + line.size() <= width_) {
            out_ += line;
            return;
        }
        const std::string inner = indent + step_;
        out_ += j.is_object() ? "{\n" : "[\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            out_ += (first ? "" : ",\n") + inner;
            first = false;
            std::size_t start = inner.size();
            if (j.is_object()) {
                std::string key = Key(it.key());
                out_ += key;
                start += key.size();
            }
            // The comma after a member counts toward its line, after the last one too, so that
            // moving a member changes no layout.
            Value(it.value(), inner, start + 1);
        }
        out_ += "\n" + indent + (j.is_object() ? '}' : ']');
    }

  private:
    std::string step_;
    std::size_t width_;
    std::string& out_;
};

}  // namespace

std::string LayOutJson(const ordered_json& j, const JsonLayout& layout) {
    if (layout.indentWidth < 0) return j.dump();
    std::string out;
    Writer(layout, out).Value(j, "", 0);
    return out;
}

}  // namespace game
