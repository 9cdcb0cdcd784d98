/*
 * Keeps a stored object tree and builds live copies of it. A template starts with a parsed
 * document or with raw text, which Document parses on its first call. Document is const yet
 * changes mutable members without a lock, so a first call must not overlap another.
 */
#include "engine/data/template_asset.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_rules.h"
#include "engine/data/json_file.h"
#include "engine/data/object_builder.h"

namespace engine {

TemplateAsset::TemplateAsset(AssetDatabase& db, std::string name, std::string file,
                             nlohmann::json document)
    : db_(db),
      name_(std::move(name)),
      file_(std::move(file)),
      document_(std::move(document)),
      prototype_(Object::MakePrototype(*this)) {}

// document_ stays empty here, which is what tells Document to parse. prototype_ is declared last,
// so the other members are ready when MakePrototype receives this object.
TemplateAsset::TemplateAsset(AssetDatabase& db, std::string name, std::string file,
                             std::string text)
    : db_(db),
      name_(std::move(name)),
      file_(std::move(file)),
      text_(std::move(text)),
      prototype_(Object::MakePrototype(*this)) {}

const nlohmann::json& TemplateAsset::Document() const {
    if (!document_) {
        Diagnostics diag;
        document_ = ParseJsonDocument(text_, file_, diag);
        // The same reader passed this text at load; only memory can fail it now.
        if (!document_) throw std::runtime_error(diag.Format());
        // Swapping with an empty string releases the text's memory, which clear() need not do.
        std::string().swap(text_);
    }
    return *document_;
}

Object& TemplateAsset::Instantiate(World& world, Object* parent) const {
    Diagnostics diag;
    diag.SetSemanticSeverity(Problem::Severity::Warning);  // the game goes on
    const bool check = db_.TakeFirstBuildCheck(*this);
    AuthoredPlaces places;
    Object* root;
    {
        World::BuildScope scope(world);
        ObjectBuilder builder(world, db_, diag);
        if (check) builder.RecordPlaces(places);
        root = builder.BuildTemplate(*this, parent);
    }
    if (root && check) {
        DataCheck dataCheck(db_, places, diag, this);
        DataRules::Run(*root, dataCheck);
    }
    // Logged before the throw below, so the reasons for a failed build are not lost. If there is a
    // root, errors are only logged and the instance is still activated.
    for (const auto& p : diag.Problems()) {
        if (p.severity == Problem::Severity::Error)
            LogError("{}", p.Format());
        else
            LogWarning("{}: {}", p.Where(), p.message);
    }
    if (!root) throw std::runtime_error("template '" + name_ + "' could not be built");
    world.Activate(*root);
    return *root;
}

}  // namespace engine
