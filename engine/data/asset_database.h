#pragma once
// Every named asset and template of the run, loaded from the JSON files below the assets root.
// Asset files: {"assets": [{"type": "SharedInt", "name": "currentLevel", "fields": {"value": 0}}]}.

#include "engine/core/asset.h"
#include "engine/data/diagnostics.h"
#include "engine/data/json_file.h"
#include "engine/data/template_asset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class AssetDatabase {
  public:
    explicit AssetDatabase(std::filesystem::path root = {});
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // "assets/levels/level_01.json" for a file below the root.
    std::string DisplayName(const std::filesystem::path& file) const;

    // Reads every asset file below the root, checks the syntax of every template and scene file
    // (a template's text is parsed when it is first built) and notes the scene files.
    void LoadAll(Diagnostics& diag);
    // Reads one asset document (both passes); for tests and tools.
    void LoadAssetDocument(const nlohmann::json& doc, const std::string& displayName,
                           Diagnostics& diag);
    // Registers one template document; for tests and tools.
    const TemplateAsset* AddTemplate(const nlohmann::json& doc, const std::string& displayName,
                                     Diagnostics& diag);

    Asset* Find(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(Find(name));
    }
    // An asset made in code; the name must be new.
    template <class T>
    T& Create(std::string name) {
        auto asset = std::make_unique<T>();
        asset->name = name;
        T& ref = *asset;
        assets_[std::move(name)] = std::move(asset);
        return ref;
    }

    // A run that does not check all data up front checks each template the first time it is
    // built (TemplateAsset::Instantiate) and the scene when it is loaded.
    void SetCheckOnFirstBuild(bool on) { checkOnFirstBuild_ = on; }
    bool ChecksOnFirstBuild() const { return checkOnFirstBuild_; }
    // True once per template when checking on first build.
    bool TakeFirstBuildCheck(const TemplateAsset& t) {
        return checkOnFirstBuild_ && checked_.insert(&t).second;
    }

    const TemplateAsset* FindTemplate(std::string_view name) const;
    std::vector<const TemplateAsset*> Templates() const;
    // Scene files below the root, as paths relative to it.
    const std::vector<std::string>& SceneFiles() const { return sceneFiles_; }

  private:
    struct PendingAsset {
        Asset* asset;
        const struct TypeInfo* type;
        const nlohmann::json* fields;
        std::string file;
        std::string pointer;
    };
    void CreateAssets(const nlohmann::json& doc, const std::string& file, Diagnostics& diag,
                      std::vector<PendingAsset>& pending);
    void ReadAssetFields(const std::vector<PendingAsset>& pending, Diagnostics& diag);
    // The template's name when its outline makes a new template; problems reported.
    std::optional<std::string> TemplateName(const JsonOutline& outline, const std::string& file,
                                            Diagnostics& diag) const;

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::map<std::string, std::unique_ptr<TemplateAsset>, std::less<>> templates_;
    std::vector<std::string> sceneFiles_;
    std::vector<std::unique_ptr<nlohmann::json>> documents_;
    bool checkOnFirstBuild_ = false;
    std::unordered_set<const TemplateAsset*> checked_;
};

}  // namespace engine
