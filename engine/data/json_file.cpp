#include "engine/data/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// First array over the limit, as a JSON pointer; empty when there is none. The pointer is put
// together on the way back, so that a file within the limits costs no strings.
std::optional<std::string> OversizedArray(const nlohmann::json& j, size_t limit) {
    if (j.is_array()) {
        if (j.size() > limit) return std::string();
        for (size_t i = 0; i < j.size(); ++i)
            if (auto p = OversizedArray(j[i], limit)) return "/" + std::to_string(i) + *p;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (auto p = OversizedArray(it.value(), limit))
                return "/" + PointerToken(it.key()) + *p;
    }
    return std::nullopt;
}

}  // namespace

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

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& displayName, Diagnostics& diag,
                                           const JsonLimits& limits) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        diag.Error(displayName, "", "cannot read file: " + ec.message());
        return std::nullopt;
    }
    if (size > limits.maxFileBytes) {
        diag.Error(displayName, "",
                   "file is " + std::to_string(size) + " bytes, over the limit of " +
                       std::to_string(limits.maxFileBytes));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diag.Error(displayName, "", "cannot open file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();

    bool tooDeep = false;
    auto depthGuard = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > limits.maxDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str(), depthGuard);
    } catch (const nlohmann::json::parse_error& e) {
        diag.Error(displayName, "", std::string("invalid JSON: ") + e.what());
        return std::nullopt;
    }
    if (tooDeep) {
        diag.Error(displayName, "",
                   "nesting deeper than " + std::to_string(limits.maxDepth) + " levels");
        return std::nullopt;
    }
    if (auto at = OversizedArray(j, limits.maxArrayItems)) {
        diag.Error(displayName, *at,
                   "array over the limit of " + std::to_string(limits.maxArrayItems) + " items");
        return std::nullopt;
    }
    return j;
}

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    if (base.filename().empty()) base = base.parent_path();
    auto full = std::filesystem::weakly_canonical(base / relative, ec);
    if (ec) return std::nullopt;
    auto [rootEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (rootEnd != base.end()) return std::nullopt;
    return full;
}

}  // namespace engine
