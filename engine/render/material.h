#pragma once
// A shader and the values of its named properties (floats, ints, colours, textures). Materials
// authored in data are shared assets; a renderer's material() is its own copy (see renderer.h).
// A property the material never set reads as the shader's default (0, black, or no texture
// when the shader does not declare it). Colours are sRGB as authored (the palette's values);
// shaders that light in linear space convert. Mesh vertex colours are linear (as glTF stores
// them).

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material : public Asset {
  public:
    // "Standard/Lit" until data or code says otherwise.
    Material();
    // Throws std::invalid_argument for a null shader.
    explicit Material(const Shader* shader);
    // Throws std::invalid_argument naming an unknown shader.
    explicit Material(std::string_view shaderName);
    Material(const Material& other);
    Material& operator=(const Material& other);

    const Shader& shader() const { return *shader_; }
    void SetShader(const Shader* shader);

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value);
    int GetInt(std::string_view property) const;
    void SetColor(std::string_view property, vec4 value);
    vec4 GetColor(std::string_view property) const;
    // The material does not own the texture; whoever sets it keeps it alive (null clears it).
    void SetTexture(std::string_view property, const Texture* texture);
    // Keeps the texture alive with the material.
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
    const Texture* GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // The main colour, "_Color".
    vec4 color() const { return GetColor("_Color"); }
    void SetColor(vec4 value) { SetColor("_Color", value); }

    // Changes by one on every change, so devices and batches know when to look again.
    uint64_t Version() const { return version_; }

    // What the device reads: every property set, by name.
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, int, std::less<>>& Ints() const { return ints_; }
    const std::map<std::string, vec4, std::less<>>& Colors() const { return colors_; }
    struct TextureSlot {
        const Texture* texture = nullptr;
        std::shared_ptr<const Texture> owned;
    };
    const std::map<std::string, TextureSlot, std::less<>>& Textures() const { return textures_; }

  private:
    IMMUNE_REFLECT(Material);
    const Shader* shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, vec4, std::less<>> colors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    uint64_t version_ = 0;
};

}  // namespace engine
