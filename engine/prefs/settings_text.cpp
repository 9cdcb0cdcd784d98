/*
 * Turns settings text into int values and back, without losing entries that are not ints. Parsing
 * sorts each member into values or kept, and a text that fails as a whole is parsed a second time
 * through ProblemLocator, just to say where. Serialising merges both maps into one object again.
 * The keys and the error messages go through the same JSON library, so its UTF-8 rules decide
 * which keys can be stored.
 */
#include "engine/prefs/settings_text.h"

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

// The unsigned test has to come first, because the library's is_number_integer is also true for
// unsigned numbers: 18446744073709551615 read as int64 would turn into -1 and pass. 3000000000 is
// above INT_MAX and gives nullopt, as do 1.0 and "1".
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

// The library's message without its "[json.exception...] " tag.
std::string Untagged(const std::string& what) {
    auto tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

// Finds where and why a text fails to parse; the DOM parser gives no place for some failures
// (a number too large for a double), the event parser gives one for all.
class ProblemLocator : public nlohmann::json_sax<json> {
  public:
    explicit ProblemLocator(const std::string& text) : text_(text) {}

    // Each value event returns true so that the parser goes on until it reaches the failure.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // Syntax errors name their line and column already.
        if (dynamic_cast<const json::parse_error*>(&error)) {
            problem = Untagged(error.what());
            return false;
        }
        // As the library counts: `position` characters read, the last one the culprit.
        auto begin = text_.begin();
        // The position is capped at the text's size, so the iterator cannot pass its end.
        auto end = begin + long(std::min(position, text_.size()));
        size_t line = 1 + size_t(std::count(begin, end, '\n'));
        auto lastBreak =
            std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), '\n');
        size_t column = position - size_t(lastBreak.base() - begin);
        problem = "parse error at line " + std::to_string(line) + ", column " +
                  std::to_string(column) + ": " + Untagged(error.what());
        return false;
    }

    std::string problem;

  private:
    const std::string& text_;
};

std::string ParseProblem(const std::string& text) {
    ProblemLocator locator(text);
    json::sax_parse(text, &locator);
    return locator.problem.empty() ? "cannot be parsed" : locator.problem;
}

}  // namespace

SettingsText ParseSettings(const std::string& text) {
    SettingsText settings;
    // The last argument turns exceptions off: a bad text gives a discarded value instead.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        settings.unusable = ParseProblem(text);
        return settings;
    }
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
    // Kept texts must be valid JSON, which those from ParseSettings are, since dump wrote them;
    // anything else throws here.
    for (const auto& [key, text] : kept) doc[key] = json::parse(text);
    // An int set since replaces the value kept.
    for (const auto& [key, value] : values)
        if (IsValidUtf8(key)) doc[key] = value;
    return doc.dump(2) + "\n";
}

bool IsValidUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string QuotedKey(const std::string& key) {
    // The replace handler puts U+FFFD in place of bad bytes, where the default handler would
    // throw.
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
