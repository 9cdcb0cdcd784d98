/*
 * Turns settings text into int values and back without losing the values it cannot use. Parsing
 * sorts each member of the JSON object into an int, or into kept JSON text with a problem line;
 * serialising merges the two maps again. A text that fails as a whole comes back with only the
 * reason set.
 */
#include "engine/prefs/settings_text.h"

#include "engine/data/json_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace engine {

using nlohmann::json;

namespace {

// A value shown in a message: whole when short.
constexpr size_t kShownValueChars = 40;

// The parser holds 5 as unsigned and -5 as signed, so each has its own range check. 2147483648,
// 1.0 and true all give nullopt and end up among the kept values.
std::optional<int> AsInt(const json& value) {
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n <= std::uint64_t(INT_MAX)) return int(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return int(n);
    }
    return std::nullopt;
}

std::string Shown(const std::string& jsonText) {
    if (jsonText.size() <= kShownValueChars) return jsonText;
    return jsonText.substr(0, kShownValueChars) + "...";
}

}  // namespace

SettingsText ParseSettings(const std::string& text) {
    SettingsText settings;
    // Depth-limited like every data file: a deeply nested value would overflow the stack when
    // written back.
    auto parsed = ParseJsonText<json>(text, JsonLimits{}.maxDepth);
    if (!parsed.value) {
        const JsonTextError& e = parsed.error;
        settings.unusable = "parse error at line " + std::to_string(e.line) + ", column " +
                            std::to_string(e.column) + ": " + e.message;
        return settings;
    }
    const json& doc = *parsed.value;
    if (!doc.is_object()) {
        settings.unusable = "not a JSON object";
        return settings;
    }
    for (const auto& [key, value] : doc.items()) {
        if (std::optional<int> n = AsInt(value)) {
            settings.values[key] = *n;
            continue;
        }
        std::string stored = value.dump();
        settings.problems.push_back("value of " + QuotedKey(key) + " is not an int (" +
                                    Shown(stored) + ")");
        settings.kept[key] = std::move(stored);
    }
    return settings;
}

std::string SerialiseSettings(const std::map<std::string, int>& values,
                              const std::map<std::string, std::string>& kept) {
    json doc = json::object();
    // Parsed again because assigning the text itself would store it as a quoted string instead of
    // the value it describes.
    for (const auto& [key, text] : kept) doc[key] = json::parse(text);
    // An int set since replaces the value kept.
    for (const auto& [key, value] : values)
        if (IsValidUtf8(key)) doc[key] = value;
    // A single key with bad UTF-8 would make this dump throw and no text would come out, hence the
    // check above.
    return doc.dump(2) + "\n";
}

bool IsValidUtf8(const std::string& text) {
    // The library checks a string's encoding when dumping it, not when storing it, so a trial dump
    // is the test.
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string QuotedKey(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
