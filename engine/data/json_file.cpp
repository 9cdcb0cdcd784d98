/*
 * Reads JSON under limits on size, depth and array length, giving either the full value tree or
 * only an outline of its top level. Text passes the size check first, then ReadJsonText feeds its
 * parse events to one of two consumers: one builds the tree, the other keeps just kinds and
 * strings. Both merely note an array over the limit and let the parse run on, so a syntax error
 * further down is reported in its place. Reading and parsing report failures to the caller's
 * Diagnostics, while ResolveInside, which stands apart from them, only returns nothing.
 */
#include "engine/data/json_file.h"

#include "engine/data/asset_file.h"
#include "engine/data/json_outline_scan.h"
#include "engine/data/json_text.h"

namespace engine {

// Works one character at a time, so the '~' that an escape brings in is not escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string PointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

namespace {

bool WithinSize(std::string_view text, const std::string& displayName, Diagnostics& diag,
                const JsonLimits& limits) {
    // Text of exactly the limit still passes. The pointer below is empty because the problem
    // belongs to the file as a whole.
    if (text.size() <= limits.maxFileBytes) return true;
    diag.Error(displayName, "",
               "file is over the limit of " + std::to_string(limits.maxFileBytes) + " bytes");
    return false;
}

void ReportInvalid(const JsonTextError& error, const std::string& displayName, Diagnostics& diag) {
    diag.Error(displayName, "",
               "invalid JSON at line " + std::to_string(error.line) + ", column " +
                   std::to_string(error.column) + ": " + error.message);
}

// Keeps the kinds of the top-level members (and the text of strings among them) and counts the
// items of every open array.
class OutlineReader {
  public:
    using json = nlohmann::json;
    using Kind = json::value_t;

    explicit OutlineReader(size_t maxArrayItems) : maxArrayItems_(maxArrayItems) {}

    bool null() { return Value(Kind::null); }
    bool boolean(bool) { return Value(Kind::boolean); }
    bool number_integer(json::number_integer_t) { return Value(Kind::number_integer); }
    bool number_unsigned(json::number_unsigned_t) { return Value(Kind::number_unsigned); }
    bool number_float(json::number_float_t, const std::string&) {
        return Value(Kind::number_float);
    }
    bool string(std::string& s) {
        // key_ already names this member, since a key's event comes before its value's. Only
        // strings write the text, so a key repeated with a number changes the kind and keeps the
        // earlier text.
        if (AtTop()) outline.members[key_].text = s;
        return Value(Kind::string);
    }
    bool binary(json::binary_t&) { return Value(Kind::binary); }
    bool key(std::string& k) {
        // With one container open, a key can only belong to the top-level object: objects inside a
        // top-level array send their keys with at least two open.
        if (open_.size() == 1) key_ = k;
        return true;
    }
    bool start_object(size_t) {
        // Must come before the push, while open_ still describes the parent: the new container
        // counts as one item there, or gives its kind to a top-level member.
        Value(Kind::object);
        open_.push_back({false, 0});
        return true;
    }
    bool start_array(size_t) {
        Value(Kind::array);
        open_.push_back({true, 0});
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    JsonOutline outline;
    bool arrayOverLimit = false;

  private:
    struct Open {
        bool array;
        size_t items;
    };
    // Items of a top-level array also arrive with one container open, hence the second test.
    bool AtTop() const { return open_.size() == 1 && !open_.front().array; }
    bool Value(Kind kind) {
        if (open_.empty()) outline.isObject = kind == Kind::object;
        if (AtTop()) outline.members[key_].kind = kind;
        // With a limit of 3, the fourth item brings the count to 4 and sets the flag.
        if (!open_.empty() && open_.back().array && ++open_.back().items > maxArrayItems_)
            arrayOverLimit = true;
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    size_t maxArrayItems_;
    std::vector<Open> open_;
    std::string key_;
};

// The library's DOM builder, noting whether an array grew past the limit: where, is found again
// only then.
class LimitedDom {
  public:
    using json = nlohmann::json;

    // The false turns off the library builder's exceptions; syntax errors stop at the guard in
    // ReadJsonText and do not reach it.
    LimitedDom(json& root, size_t maxArrayItems) : dom_(root, false), max_(maxArrayItems) {}

    bool null() { return Item() && dom_.null(); }
    bool boolean(bool v) { return Item() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Item() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Item() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) {
        return Item() && dom_.number_float(v, s);
    }
    bool string(std::string& v) { return Item() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Item() && dom_.binary(v); }
    bool key(std::string& k) { return dom_.key(k); }
    // The order matters: Item charges the container to its parent's count before Open makes it the
    // innermost one.
    bool start_object(size_t n) { return Item() && Open(kObject) && dom_.start_object(n); }
    bool end_object() { return Close() && dom_.end_object(); }
    bool start_array(size_t n) { return Item() && Open(0) && dom_.start_array(n); }
    bool end_array() { return Close() && dom_.end_array(); }

    bool overLimit = false;

  private:
    static constexpr size_t kObject = ~size_t(0);  // an open object: its members are not counted

    bool Item() {
        // The kObject test has to precede the increment, which would wrap that largest size_t to 0
        // and make the object look like an array.
        if (!open_.empty() && open_.back() != kObject && ++open_.back() > max_) overLimit = true;
        return true;
    }
    bool Open(size_t items) {
        open_.push_back(items);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    size_t max_;
    std::vector<size_t> open_;
};

}  // namespace

// An absent key gives false even when asked for null, so a missing member differs from one written
// as null.
bool JsonOutline::Is(const std::string& key, nlohmann::json::value_t kind) const {
    auto it = members.find(key);
    return it != members.end() && it->second.kind == kind;
}

JsonOutline JsonOutline::Of(const nlohmann::json& doc) {
    JsonOutline outline;
    outline.isObject = doc.is_object();
    if (!outline.isObject) return outline;
    // The type test guards get, which throws when asked for a string from another type.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        outline.members[it.key()] = {it->type(), it->is_string() ? it->get<std::string>() : ""};
    return outline;
}

std::optional<std::string> ReadJsonFileText(const std::filesystem::path& path,
                                            const std::string& displayName, Diagnostics& diag,
                                            const JsonLimits& limits) {
    AssetFileRead read = ReadAssetFile(path, limits.maxFileBytes);
    if (!read.bytes) {
        diag.Error(displayName, "", read.error);
        return std::nullopt;
    }
    // Moved explicitly, because returning a member of a local would copy it.
    return std::move(read.bytes);
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& displayName, Diagnostics& diag,
                                           const JsonLimits& limits) {
    auto text = ReadJsonFileText(path, displayName, diag, limits);
    // The reason is already in diag, so nothing is added here.
    if (!text) return std::nullopt;
    return ParseJsonDocument(*text, displayName, diag, limits);
}

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text,
                                                const std::string& displayName, Diagnostics& diag,
                                                const JsonLimits& limits) {
    if (!WithinSize(text, displayName, diag, limits)) return std::nullopt;
    nlohmann::json root;
    LimitedDom dom(root, limits.maxArrayItems);
    if (auto error = ReadJsonText<nlohmann::json>(text, limits.maxDepth, dom)) {
        ReportInvalid(*error, displayName, diag);
        return std::nullopt;
    }
    // The recursive search is bounded because the parse has already enforced maxDepth. If the
    // first item of member "a" is the long array, at ends up as "/a/0".
    if (std::string at; dom.overLimit && FindOversizedArray(root, limits.maxArrayItems, at)) {
        diag.Error(displayName, at,
                   "array over the limit of " + std::to_string(limits.maxArrayItems) + " items");
        return std::nullopt;
    }
    return root;
}

std::optional<JsonOutline> SkimJsonDocument(std::string_view text, const std::string& displayName,
                                            Diagnostics& diag, const JsonLimits& limits) {
    if (!WithinSize(text, displayName, diag, limits)) return std::nullopt;
    // An empty result means the scan could not decide, not that the text is bad; the library then
    // reads it from the start.
    if (auto outline = ScanJsonOutline(text, limits)) return outline;
    OutlineReader reader(limits.maxArrayItems);
    if (auto error = ReadJsonText<nlohmann::json>(text, limits.maxDepth, reader)) {
        ReportInvalid(*error, displayName, diag);
        return std::nullopt;
    }
    // The full parse finds where: a rare failure, worth a second pass.
    if (reader.arrayOverLimit) {
        ParseJsonDocument(text, displayName, diag, limits);
        return std::nullopt;
    }
    return std::move(reader.outline);
}

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative) {
    // On Windows "C:x" is not absolute yet has a root name, and joining it could discard base.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Refuses a ".." anywhere, even in "a/../b", which would end up inside.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // Resolves links in the part of the path that exists and keeps the rest, so the target need
    // not exist yet.
    auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    // A trailing separator leaves an empty last component, which would match no component of full
    // below.
    if (base.filename().empty()) base = base.parent_path();
    auto full = std::filesystem::weakly_canonical(base / relative, ec);
    if (ec) return std::nullopt;
    // Compares whole components, so "/data/assets2" does not pass as lying inside "/data/assets".
    // Giving both ends also stops the walk when full is the shorter path.
    auto [rootEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (rootEnd != base.end()) return std::nullopt;
    return full;
}

}  // namespace engine
