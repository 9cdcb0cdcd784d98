#include "engine/data/template_asset.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/object_builder.h"

namespace engine {

TemplateAsset::TemplateAsset(AssetDatabase& db, std::string name, std::string file,
                             nlohmann::json document)
    : db_(db),
      name_(std::move(name)),
      file_(std::move(file)),
      document_(std::move(document)),
      prototype_(Object::MakePrototype(*this)) {}

Object& TemplateAsset::Instantiate(World& world, Object* parent) const {
    Diagnostics diag;
    Object* root;
    {
        World::BuildScope scope(world);
        root = ObjectBuilder(world, db_, diag).BuildTemplate(*this, parent);
    }
    for (const auto& p : diag.Problems()) LogError("{}", p.Format());
    if (!root) throw std::runtime_error("template '" + name_ + "' could not be built");
    world.Activate(*root);
    return *root;
}

}  // namespace engine
