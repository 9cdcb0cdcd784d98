/*
 * Keeps a material as a shader pointer plus one name-to-value map per kind of property, and
 * supplies the codecs that read and write them as data. The float, int and colour getters look in
 * the material's own map first, then at the default the shader declares, then use a fixed
 * fallback. Constructors and SetShader refuse a null or unknown shader, so the getters can
 * dereference shader_ without a check. Setters and assignment advance version_, which is how users
 * of Version() notice a change.
 */
#include "engine/render/material.h"

#include "engine/data/codec.h"

#include <stdexcept>

namespace engine {

namespace {

const Shader& RequireShader(const Shader* shader) {
    if (!shader) throw std::invalid_argument("a material needs a shader");
    return *shader;
}

const Shader& ShaderNamed(std::string_view name) {
    const Shader* s = Shader::Find(name);
    if (!s) throw std::invalid_argument("no shader named '" + std::string(name) + "'");
    return *s;
}

// Named values in data: {"_Glossiness": 0.5}.
template <class T>
struct PropertyMapCodec {
    using Map = std::map<std::string, T, std::less<>>;
    static std::string TypeName() { return "map of " + Codec<T>::TypeName(); }
    static void Read(const json& j, Map& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object of property names, found " + JsonKindName(j));
            return;
        }
        // Entries are merged into out: a key found in the data replaces the value of that name,
        // and names the data leaves out keep theirs.
        for (auto it = j.begin(); it != j.end(); ++it) {
            LoadContext::At at(ctx, it.key());
            T value{};
            Codec<T>::Read(it.value(), value, ctx);
            out[it.key()] = value;
        }
    }
    static json Write(const Map& m) {
        json j = json::object();
        for (const auto& [k, v] : m) j[k] = Codec<T>::Write(v);
        return j;
    }
};

}  // namespace

// The specializations stand ahead of the registration below because a template must be specialized
// before its first use.
template <>
struct Codec<std::map<std::string, float, std::less<>>> : PropertyMapCodec<float> {};
template <>
struct Codec<std::map<std::string, int, std::less<>>> : PropertyMapCodec<int> {};
template <>
struct Codec<std::map<std::string, vec4, std::less<>>> : PropertyMapCodec<vec4> {};

// Textures in data name a PNG below the assets root: {"_MaskTex": "textures/wipe.png"}.
template <>
struct Codec<Material::TextureSlot> {
    static std::string TypeName() { return "image file below the assets root"; }
    static void Read(const json& j, Material::TextureSlot& out, LoadContext& ctx) {
        if (!j.is_string() || j.get<std::string>().empty()) {
            ctx.Error("expected the path of an image file, found " + j.dump());
            return;
        }
        // The slot shares ownership of the loaded texture, and the raw pointer, which GetTexture
        // returns, is taken from that same object so both stay in step.
        out.owned = Texture::FromFile(j.get<std::string>());
        out.texture = out.owned.get();
    }
    static json Write(const Material::TextureSlot& s) {
        return s.texture ? json(s.texture->Name()) : json(nullptr);
    }
};
template <>
struct Codec<std::map<std::string, Material::TextureSlot, std::less<>>>
    : PropertyMapCodec<Material::TextureSlot> {};

// The shader by name; an unknown one is reported with its place.
template <>
struct Codec<const Shader*> {
    static std::string TypeName() { return "shader name"; }
    static void Read(const json& j, const Shader*& out, LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a shader name, found " + JsonKindName(j));
            return;
        }
        // An unknown name leaves out as it was, so a shader set earlier stays in place instead of
        // turning null.
        if (const Shader* s = Shader::Find(j.get<std::string>()))
            out = s;
        else
            ctx.Error("no shader named '" + j.get<std::string>() + "'");
    }
    static json Write(const Shader* s) { return s ? json(s->name) : json(nullptr); }
};

}  // namespace engine

// The members are private; IMMUNE_REFLECT in the class is what lets this block name them.
IMMUNE_REGISTER(engine::Material) {
    type.Field("shader", &engine::Material::shader_)
        .Field("floats", &engine::Material::floats_)
        .Field("ints", &engine::Material::ints_)
        .Field("colors", &engine::Material::colors_)
        .Field("textures", &engine::Material::textures_);
}

namespace engine {

// The lookup runs for each default-constructed material, so "Standard/Lit" must be findable by
// then or the constructor throws.
Material::Material() : shader_(&ShaderNamed("Standard/Lit")) {}
Material::Material(const Shader* shader) : shader_(&RequireShader(shader)) {}
Material::Material(std::string_view shaderName) : shader_(&ShaderNamed(shaderName)) {}

// The Asset base starts fresh instead of being copied, and version_ starts again at 0. Owned
// textures are shared with the original; borrowed ones stay borrowed, so their owner must now
// outlast both materials.
Material::Material(const Material& other)
    : Asset(),
      shader_(other.shader_),
      floats_(other.floats_),
      ints_(other.ints_),
      colors_(other.colors_),
      textures_(other.textures_) {
    // "Road" becomes "Road (Instance)", while an unnamed material stays unnamed.
    name = other.name.empty() ? "" : other.name + " (Instance)";
}

// Takes over the shader and properties but keeps this material's name. The version is advanced,
// not copied: with both at 3, copying would leave 3 and hide the change, whereas this gives 4.
// Self-assignment changes nothing, so it returns before the increment.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    shader_ = other.shader_;
    floats_ = other.floats_;
    ints_ = other.ints_;
    colors_ = other.colors_;
    textures_ = other.textures_;
    ++version_;
    return *this;
}

void Material::SetShader(const Shader* shader) {
    shader_ = &RequireShader(shader);
    ++version_;
}

// The map compares with std::less<>, so find takes the string_view directly and a std::string is
// built only for a new name. The version advances even when the value is the same as before.
void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), value);
    else
        it->second = value;
    ++version_;
}

// Only floats_ is searched: after SetInt on a name, GetFloat for it still gives the shader's
// default or 0. Defaults are stored as vec4, and scalars use x.
float Material::GetFloat(std::string_view property) const {
    if (auto it = floats_.find(property); it != floats_.end()) return it->second;
    const ShaderProperty* p = shader_->FindProperty(property);
    return p ? p->defaultValue.x : 0.f;
}

void Material::SetInt(std::string_view property, int value) {
    auto it = ints_.find(property);
    if (it == ints_.end())
        ints_.emplace(std::string(property), value);
    else
        it->second = value;
    ++version_;
}

int Material::GetInt(std::string_view property) const {
    if (auto it = ints_.find(property); it != ints_.end()) return it->second;
    const ShaderProperty* p = shader_->FindProperty(property);
    // The cast drops the fraction, so a default of 2.7 reads as 2.
    return p ? int(p->defaultValue.x) : 0;
}

void Material::SetColor(std::string_view property, vec4 value) {
    auto it = colors_.find(property);
    if (it == colors_.end())
        colors_.emplace(std::string(property), value);
    else
        it->second = value;
    ++version_;
}

vec4 Material::GetColor(std::string_view property) const {
    if (auto it = colors_.find(property); it != colors_.end()) return it->second;
    const ShaderProperty* p = shader_->FindProperty(property);
    // The fallback for an undeclared colour is opaque black, with alpha 1.
    return p ? p->defaultValue : vec4(0.f, 0.f, 0.f, 1.f);
}

void Material::SetTexture(std::string_view property, const Texture* texture) {
    // The null owner also releases a texture this slot was keeping alive. A null texture leaves
    // the entry in the map, so GetTexture gives null while HasProperty still answers true.
    textures_[std::string(property)] = TextureSlot{texture, nullptr};
    ++version_;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
    // The pointer is read before the move, which leaves texture empty.
    const Texture* raw = texture.get();
    textures_[std::string(property)] = TextureSlot{raw, std::move(texture)};
    ++version_;
}

// The shader is not consulted here, so a texture that was not set reads as null even when the
// shader declares the property.
const Texture* Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

// True when a value was set under this name in one of the four maps, or when the shader declares
// it.
bool Material::HasProperty(std::string_view property) const {
    return floats_.count(property) || ints_.count(property) || colors_.count(property) ||
           textures_.count(property) || shader_->FindProperty(property);
}

}  // namespace engine
