#pragma once
// A stored object tree from a template file: {"template": "Name", "root": {...}, "bindings":
// [...]}. Its prototype object stands for it in object lists (the level set) and object fields.
// A template read from a file keeps the file's text, checked at load, and parses it on first use.

#include "engine/core/object.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {

class AssetDatabase;
class Diagnostics;

class TemplateAsset : public ObjectTemplate {
  public:
    TemplateAsset(AssetDatabase& db, std::string name, std::string file, nlohmann::json document);
    // text has passed SkimJsonDocument.
    TemplateAsset(AssetDatabase& db, std::string name, std::string file, std::string text);

    const std::string& TemplateName() const override { return name_; }
    const std::string& File() const { return file_; }
    const nlohmann::json& Document() const;
    Object& Prototype() const { return *prototype_; }
    AssetDatabase& Database() const { return db_; }

    // Builds, wires and activates a fresh instance; problems are logged. The first build of a
    // run that checks templates as it builds them runs the data rules over it (warnings).
    Object& Instantiate(World& world, Object* parent) const override;

  private:
    AssetDatabase& db_;
    std::string name_;
    std::string file_;
    mutable std::string text_;  // until parsed
    mutable std::optional<nlohmann::json> document_;
    std::unique_ptr<Object> prototype_;
};

}  // namespace engine
