#pragma once
// A stored object tree from a template file: {"template": "Name", "root": {...}, "bindings":
// [...]}. Its prototype object stands for it in object lists (the level set) and object fields.

#include "engine/core/object.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {

class AssetDatabase;
class Diagnostics;

class TemplateAsset : public ObjectTemplate {
  public:
    TemplateAsset(AssetDatabase& db, std::string name, std::string file, nlohmann::json document);

    const std::string& TemplateName() const override { return name_; }
    const std::string& File() const { return file_; }
    const nlohmann::json& Document() const { return document_; }
    Object& Prototype() const { return *prototype_; }
    AssetDatabase& Database() const { return db_; }

    // Builds, wires and activates a fresh instance; problems (already checked at load) are logged.
    Object& Instantiate(World& world, Object* parent) const override;

  private:
    AssetDatabase& db_;
    std::string name_;
    std::string file_;
    nlohmann::json document_;
    std::unique_ptr<Object> prototype_;
};

}  // namespace engine
