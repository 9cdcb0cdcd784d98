#pragma once
// Reading authored JSON with bounds: file size, nesting depth and array lengths are capped, and
// every path stays inside the assets root.

#include "engine/data/diagnostics.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    std::uintmax_t maxFileBytes = 16u << 20;
    int maxDepth = 64;
    size_t maxArrayItems = 100000;
};

// A document's top level, learnt without building its values.
struct JsonOutline {
    struct Member {
        nlohmann::json::value_t kind = nlohmann::json::value_t::null;
        std::string text;  // the value of a string
    };
    bool isObject = false;
    std::map<std::string, Member> members;  // of a top-level object, in the order json keeps

    bool Has(const std::string& key) const { return members.count(key) > 0; }
    bool Is(const std::string& key, nlohmann::json::value_t kind) const;
    static JsonOutline Of(const nlohmann::json& doc);
};

// A regular file's text (ReadAssetFile), at most the size limit; on failure reports to diag
// under displayName and returns nothing.
std::optional<std::string> ReadJsonFileText(const std::filesystem::path& path,
                                            const std::string& displayName, Diagnostics& diag,
                                            const JsonLimits& limits = {});
// Parses a file; on failure reports to diag under displayName and returns nothing.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& displayName, Diagnostics& diag,
                                           const JsonLimits& limits = {});
// The same for text already read.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text,
                                                const std::string& displayName, Diagnostics& diag,
                                                const JsonLimits& limits = {});
// Refuses what ParseJsonDocument refuses, in the same words, but builds only the outline: for
// files whose values are wanted later, if at all.
std::optional<JsonOutline> SkimJsonDocument(std::string_view text, const std::string& displayName,
                                            Diagnostics& diag, const JsonLimits& limits = {});

// root/relative when it stays inside root (no absolute paths, no "..", no symlink escapes).
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative);

// A JSON pointer token with '~' and '/' escaped.
std::string PointerToken(const std::string& key);

}  // namespace engine
