#include "engine/data/json_file.h"

#include "engine/data/json_text.h"

#include <fstream>

namespace engine {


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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diag.Error(displayName, "", "cannot open file");
        return std::nullopt;
    }
    // Reading stops one byte past the limit, however large the file is or grows.
    std::string text;
    char chunk[1 << 16];
    while (in && text.size() <= limits.maxFileBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, size_t(in.gcount()));
    }
    if (in.bad()) {
        diag.Error(displayName, "", "cannot read file");
        return std::nullopt;
    }
    return ParseJsonDocument(text, displayName, diag, limits);
}

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text,
                                                const std::string& displayName, Diagnostics& diag,
                                                const JsonLimits& limits) {
    if (text.size() > limits.maxFileBytes) {
        diag.Error(displayName, "",
                   "file is over the limit of " + std::to_string(limits.maxFileBytes) + " bytes");
        return std::nullopt;
    }
    auto parsed = ParseJsonText<nlohmann::json>(text, limits.maxDepth);
    if (!parsed.value) {
        diag.Error(displayName, "",
                   "invalid JSON at line " + std::to_string(parsed.error.line) + ", column " +
                       std::to_string(parsed.error.column) + ": " + parsed.error.message);
        return std::nullopt;
    }
    if (std::string at; FindOversizedArray(*parsed.value, limits.maxArrayItems, at)) {
        diag.Error(displayName, at,
                   "array over the limit of " + std::to_string(limits.maxArrayItems) + " items");
        return std::nullopt;
    }
    return std::move(parsed.value);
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
