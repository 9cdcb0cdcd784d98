/*
 * Builds the run's assets and templates from JSON and answers lookups by name. LoadAll walks the
 * root, sorts the files and routes each by its top-level key: asset files are parsed at once,
 * templates keep their text, and scenes are noted by path. Assets load in two passes. CreateAssets
 * makes and names the objects, then ReadAssetFields fills them, so a field can refer to an asset
 * listed later or in another file. Between the passes, pending entries hold pointers into the
 * parsed documents, which documents_ keeps alive.
 */
#include "engine/data/asset_database.h"

#include "engine/data/codec.h"
#include "engine/data/json_file.h"
#include "engine/data/type_registry.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kMaxDataFiles = 10000;
}

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

AssetDatabase::~AssetDatabase() = default;

namespace {

// file below root, without a look at the disk; empty when it is not written below root.
std::filesystem::path BelowRoot(const std::filesystem::path& file,
                                const std::filesystem::path& root) {
    // Works on the text alone: below "assets", "assets/levels/../a.json" becomes "a.json", while
    // "assets/../x.json" becomes "../x.json" and is refused by the next check. The result is also
    // empty when only one of the two paths is absolute.
    auto rel = file.lexically_normal().lexically_relative(root.lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel;
}

}  // namespace

std::string AssetDatabase::DisplayName(const std::filesystem::path& file) const {
    auto rel = BelowRoot(file, root_);
    if (rel.empty()) {
        std::error_code ec;
        // The written forms did not match, so ask the file system, which resolves links and the
        // current folder. If that fails too, the path is shown as it was given.
        rel = std::filesystem::relative(file, root_, ec);
        if (ec) return file.string();
    }
    // A root written with a trailing slash, such as "game/assets/", has an empty filename; its
    // parent path "game/assets" then gives "assets".
    auto base = root_.filename().empty() ? root_.parent_path().filename() : root_.filename();
    return (base / rel).generic_string();
}

void AssetDatabase::LoadAll(Diagnostics& diag) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        diag.Error(root_.string(), "", "the assets folder does not exist");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Symlinks may not lead out of the assets root. The walk does not follow linked
        // folders, so only a file that is a link itself can.
        if (it->is_symlink() && !ResolveInside(root_, BelowRoot(it->path(), root_))) {
            diag.Error(DisplayName(it->path()), "", "file lies outside the assets folder");
            continue;
        }
        files.push_back(it->path());
        // The test follows the push, so exactly 10000 files pass and one more ends the load before
        // any file has been read.
        if (files.size() > kMaxDataFiles) {
            diag.Error(root_.string(), "",
                       "more than " + std::to_string(kMaxDataFiles) + " data files");
            return;
        }
    }
    // Directory order is unspecified. Sorting fixes the order of messages and which of two assets
    // or templates with the same name is kept, since the first one loaded wins.
    std::sort(files.begin(), files.end());

    std::vector<PendingAsset> pending;
    for (const auto& path : files) {
        std::string name = DisplayName(path);
        auto text = ReadJsonFileText(path, name, diag);
        if (!text) continue;
        // Most of the data is levels, built one at a time later: only asset files are parsed now.
        auto outline = SkimJsonDocument(*text, name, diag);
        if (!outline) continue;
        if (!outline->isObject) {
            diag.Error(name, "", "expected an object with \"assets\", \"template\" or \"scene\"");
            continue;
        }
        // The first matching key decides. A file with both "assets" and "template" is read as an
        // asset file, and CreateAssets then reports "template" as an unknown key.
        if (outline->Has("assets")) {
            auto doc = ParseJsonDocument(*text, name, diag);
            if (!doc) continue;
            // Each document has its own heap allocation, so pointers into it stay valid when
            // documents_ grows.
            documents_.push_back(std::make_unique<nlohmann::json>(std::move(*doc)));
            CreateAssets(*documents_.back(), name, diag, pending);
        } else if (outline->Has("template")) {
            if (auto templateName = TemplateName(*outline, name, diag))
                templates_[*templateName] =
                    std::make_unique<TemplateAsset>(*this, *templateName, name, std::move(*text));
        } else if (outline->Has("scene")) {
            // Stored without the root folder's name, unlike DisplayName: "levels/level_01.json"
            // rather than "assets/levels/level_01.json".
            sceneFiles_.push_back(BelowRoot(path, root_).generic_string());
        } else {
            diag.Error(name, "", "expected an object with \"assets\", \"template\" or \"scene\"");
        }
    }
    // Must wait until every file has gone through CreateAssets, or a field could name an asset
    // that does not exist yet.
    ReadAssetFields(pending, diag);
}

void AssetDatabase::LoadAssetDocument(const nlohmann::json& doc, const std::string& displayName,
                                      Diagnostics& diag) {
    // The pending entries point into this copy, not into the caller's document. Fields can refer
    // to assets of this document and to those already loaded.
    documents_.push_back(std::make_unique<nlohmann::json>(doc));
    std::vector<PendingAsset> pending;
    CreateAssets(*documents_.back(), displayName, diag, pending);
    ReadAssetFields(pending, diag);
}

// First pass. doc must be an object that has "assets", because the const operator[] below does not
// handle a missing key. A bad entry is reported and skipped, and the rest of the list still loads.
void AssetDatabase::CreateAssets(const nlohmann::json& doc, const std::string& file,
                                 Diagnostics& diag, std::vector<PendingAsset>& pending) {
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "assets") diag.Error(file, "/" + PointerToken(it.key()), "unknown key");
    const auto& list = doc["assets"];
    if (!list.is_array()) {
        diag.Error(file, "/assets", "expected a list of assets");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // JSON pointer to the entry, counted from zero: the third asset is "/assets/2".
        std::string at = "/assets/" + std::to_string(i);
        const auto& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
            !entry.contains("name") || !entry["name"].is_string()) {
            diag.Error(file, at, "an asset needs a \"type\" and a \"name\"");
            continue;
        }
        for (auto key = entry.begin(); key != entry.end(); ++key)
            if (key.key() != "type" && key.key() != "name" && key.key() != "fields")
                diag.Error(file, at + "/" + PointerToken(key.key()), "unknown key");
        std::string typeName = entry["type"];
        std::string name = entry["name"];
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || type->kind != TypeKind::Asset || !type->makeAsset) {
            diag.Error(file, at + "/type", "'" + typeName + "' is not an asset type");
            continue;
        }
        if (name.empty()) {
            diag.Error(file, at + "/name", "an asset name may not be empty");
            continue;
        }
        // Names are shared by all files and asset types, so a "score" of one type blocks a "score"
        // of another.
        if (assets_.count(name)) {
            diag.Error(file, at + "/name", "duplicate asset name '" + name + "'");
            continue;
        }
        auto asset = type->makeAsset();
        asset->name = name;
        // Taken before the move: the map owns the asset from here on, and the pending entry only
        // borrows it.
        Asset* raw = asset.get();
        assets_[name] = std::move(asset);
        // An asset without "fields" is complete already and keeps the values makeAsset gave it.
        if (entry.contains("fields"))
            pending.push_back({raw, type, &entry["fields"], file, at + "/fields"});
    }
}

void AssetDatabase::ReadAssetFields(const std::vector<PendingAsset>& pending, Diagnostics& diag) {
    for (const auto& p : pending) {
        LoadContext ctx(*this, diag, p.file);
        ctx.basePointer = p.pointer;
        ReadFields(*p.type, static_cast<void*>(p.asset), *p.fields, ctx);
    }
}

std::optional<std::string> AssetDatabase::TemplateName(const JsonOutline& outline,
                                                       const std::string& file,
                                                       Diagnostics& diag) const {
    using Kind = nlohmann::json::value_t;
    if (!outline.isObject || !outline.Is("template", Kind::string)) {
        diag.Error(file, "/template", "a template needs a name");
        return std::nullopt;
    }
    // Unknown keys are reported but do not reject the template; the other problems found here do.
    for (const auto& [key, member] : outline.members)
        if (key != "template" && key != "root" && key != "bindings")
            diag.Error(file, "/" + PointerToken(key), "unknown key");
    // at() cannot throw here, since the check above returned unless "template" is present as a
    // string.
    const std::string& name = outline.members.at("template").text;
    if (name.empty()) {
        diag.Error(file, "/template", "a template name may not be empty");
        return std::nullopt;
    }
    if (!outline.Is("root", Kind::object)) {
        diag.Error(file, "/root", "a template needs a root object");
        return std::nullopt;
    }
    if (auto it = templates_.find(name); it != templates_.end()) {
        diag.Error(file, "/template",
                   "duplicate template name '" + name + "' (also in " + it->second->File() + ")");
        return std::nullopt;
    }
    return name;
}

// Applies the same outline checks as LoadAll, but to a document that is already parsed. Returns
// null when they fail; otherwise the database owns the template and the caller borrows it.
const TemplateAsset* AssetDatabase::AddTemplate(const nlohmann::json& doc, const std::string& file,
                                                Diagnostics& diag) {
    auto name = TemplateName(JsonOutline::Of(doc), file, diag);
    if (!name) return nullptr;
    auto t = std::make_unique<TemplateAsset>(*this, *name, file, doc);
    const TemplateAsset* raw = t.get();
    templates_[*name] = std::move(t);
    return raw;
}

Asset* AssetDatabase::Find(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second.get();
}

const TemplateAsset* AssetDatabase::FindTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

// The order is by name, as the map keeps it, not the order of loading.
std::vector<const TemplateAsset*> AssetDatabase::Templates() const {
    std::vector<const TemplateAsset*> out;
    for (const auto& [name, t] : templates_) out.push_back(t.get());
    return out;
}

}  // namespace engine
