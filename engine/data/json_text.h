#pragma once
// Parsing JSON text without exceptions escaping: every failure (a syntax error, a number that
// overflows a double, nesting too deep) comes back as a message with its line and column. The
// game's loader and the authoring tools share it, so both refuse the same files in the same words.

#include "engine/data/json_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonTextError {
    int line = 1;
    int column = 1;
    std::string message;  // "syntax error while parsing value - unexpected ']'; expected ..."
};

template <class Json>
struct JsonTextResult {
    std::optional<Json> value;
    JsonTextError error;  // when value is empty
};

namespace json_text_detail {

// "[json.exception.parse_error.101] parse error at line 3, column 4: syntax error ..." ->
// "syntax error ...".
inline std::string PlainMessage(std::string message) {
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

inline void LineAndColumn(std::string_view text, std::size_t position, JsonTextError& error) {
    position = std::min(position, text.size());
    std::size_t lineStart = 0;
    error.line = 1;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            lineStart = i + 1;
        }
    }
    error.column = int(position - lineStart) + 1;
}

// Hands every value on to a SAX consumer (the library's DOM builder, or one that keeps only an
// outline), stopping at a depth limit and keeping the byte position of the first error (the
// library reports a number overflow without one).
template <class Json, class Values>
class Guarded {
  public:
    Guarded(Values& values, int maxDepth) : values_(values), maxDepth_(maxDepth) {}

    bool null() { return values_.null(); }
    bool boolean(bool v) { return values_.boolean(v); }
    bool number_integer(typename Json::number_integer_t v) { return values_.number_integer(v); }
    bool number_unsigned(typename Json::number_unsigned_t v) { return values_.number_unsigned(v); }
    bool number_float(typename Json::number_float_t v, const typename Json::string_t& s) {
        return values_.number_float(v, s);
    }
    bool string(typename Json::string_t& v) { return values_.string(v); }
    bool binary(typename Json::binary_t& v) { return values_.binary(v); }
    bool key(typename Json::string_t& v) { return values_.key(v); }
    bool start_object(std::size_t n) { return Enter() && values_.start_object(n); }
    bool end_object() { return Leave() && values_.end_object(); }
    bool start_array(std::size_t n) { return Enter() && values_.start_array(n); }
    bool end_array() { return Leave() && values_.end_array(); }

    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& ex) {
        // The position counts the characters read; the last of them is where parsing stopped.
        Fail(position, PlainMessage(ex.what()));
        return false;
    }

    bool failed = false;
    bool tooDeep = false;  // errorPosition is not known then
    std::size_t errorPosition = 0;
    std::string errorMessage;

  private:
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        errorMessage = "nesting deeper than " + std::to_string(maxDepth_) + " levels";
        failed = tooDeep = true;
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    void Fail(std::size_t position, std::string message) {
        if (failed) return;  // the depth limit came first
        failed = true;
        errorPosition = position > 0 ? position - 1 : 0;
        errorMessage = std::move(message);
    }

    Values& values_;
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace json_text_detail

// Reads text, handing every value to `values`, a SAX consumer of Json's types (see
// nlohmann::json_sax); never throws for bad input. Nothing when the text is well formed. Every
// reader of JSON text goes through here, so all of them refuse the same texts in the same words.
template <class Json, class Values>
std::optional<JsonTextError> ReadJsonText(std::string_view text, int maxDepth, Values& values) {
    json_text_detail::Guarded<Json, Values> guarded(values, maxDepth);
    // The SAX interface reports no position when a callback stops it, so a depth stop is found
    // again by scanning for the bracket that went one level too deep.
    bool ok = Json::sax_parse(text, &guarded, nlohmann::detail::input_format_t::json, true);
    if (ok && !guarded.failed) return std::nullopt;
    std::size_t position = guarded.errorPosition;
    if (guarded.tooDeep) {
        int depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > maxDepth) {
                    position = i;
                    break;
                }
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
    }
    JsonTextError error;
    json_text_detail::LineAndColumn(text, position, error);
    error.message = guarded.errorMessage.empty() ? "malformed JSON" : guarded.errorMessage;
    return error;
}

// Parses text into a Json (nlohmann::json or ordered_json); never throws for bad input.
template <class Json>
JsonTextResult<Json> ParseJsonText(std::string_view text, int maxDepth) {
    JsonTextResult<Json> result;
    Json root;
    nlohmann::detail::json_sax_dom_parser<Json> dom(root, false);
    if (auto error = ReadJsonText<Json>(text, maxDepth, dom))
        result.error = std::move(*error);
    else
        result.value = std::move(root);
    return result;
}

// Finds the first array in j with more than `limit` items and sets `at` to its JSON pointer
// (built only for the one found). Recursive: call it on text parsed with a depth limit.
template <class Json>
bool FindOversizedArray(const Json& j, std::size_t limit, std::string& at) {
    auto found = [&](const std::string& token) {
        at = "/" + PointerToken(token) + at;
        return true;
    };
    if (j.is_array()) {
        if (j.size() > limit) return true;
        for (std::size_t i = 0; i < j.size(); ++i)
            if (FindOversizedArray(j[i], limit, at)) return found(std::to_string(i));
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (FindOversizedArray(it.value(), limit, at)) return found(it.key());
    }
    return false;
}

}  // namespace engine
