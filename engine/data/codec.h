#pragma once
// How each field type reads from and writes to scene data. Every codec has
//   static std::string TypeName();                       // for the type dump
//   static void Read(const json&, T&, LoadContext&);     // reports problems, leaves T on failure
//   static json Write(const T&);                         // defaults in the type dump
//
// References: an asset by its name ("requestLevel"); an object by its path in the file's scope
// ("Body/Rig/Hat", "." for a template's root); a component by "path:Type" (or "path" for the first
// component of the field's type); a template by {"template": "Level01"}.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_database.h"
#include "engine/data/load_context.h"
#include "engine/data/type_registry.h"
#include "engine/vars/local.h"
#include "engine/vars/value_ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using json = nlohmann::json;

std::string JsonKindName(const json& j);
// The value of a whole number that fits an int; nothing for any other value.
std::optional<int> IntValue(const json& j);

template <>
struct Codec<bool> {
    static std::string TypeName() { return "bool"; }
    static void Read(const json& j, bool& out, LoadContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            ctx.Error("expected true or false, found " + JsonKindName(j));
    }
    static json Write(bool v) { return v; }
};

template <>
struct Codec<int> {
    static std::string TypeName() { return "int"; }
    static void Read(const json& j, int& out, LoadContext& ctx);
    static json Write(int v) { return v; }
};

template <>
struct Codec<float> {
    static std::string TypeName() { return "float"; }
    static void Read(const json& j, float& out, LoadContext& ctx);
    static json Write(float v) { return v; }
};

template <>
struct Codec<std::string> {
    static std::string TypeName() { return "string"; }
    static void Read(const json& j, std::string& out, LoadContext& ctx) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ctx.Error("expected a string, found " + JsonKindName(j));
    }
    static json Write(const std::string& v) { return v; }
};

// A number that fits a float; reports and returns false otherwise.
bool ReadFloat(const json& j, float& out, LoadContext& ctx);
// Fixed-size float arrays: vec2 [x, y], vec3 [x, y, z], colours [r, g, b, a].
bool ReadFloats(const json& j, float* out, size_t count, LoadContext& ctx);

template <>
struct Codec<vec2> {
    static std::string TypeName() { return "vec2"; }
    static void Read(const json& j, vec2& out, LoadContext& ctx) {
        vec2 v;
        if (ReadFloats(j, &v.x, 2, ctx)) out = v;
    }
    static json Write(vec2 v) { return json::array({v.x, v.y}); }
};

template <>
struct Codec<vec3> {
    static std::string TypeName() { return "vec3"; }
    static void Read(const json& j, vec3& out, LoadContext& ctx) {
        vec3 v;
        if (ReadFloats(j, &v.x, 3, ctx)) out = v;
    }
    static json Write(vec3 v) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<vec4> {
    static std::string TypeName() { return "color"; }
    static void Read(const json& j, vec4& out, LoadContext& ctx) {
        vec4 v;
        if (ReadFloats(j, &v.x, 4, ctx)) out = v;
    }
    static json Write(vec4 v) { return json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are authored as Euler degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct Codec<quat> {
    static std::string TypeName() { return "rotation"; }
    static void Read(const json& j, quat& out, LoadContext& ctx);
    static json Write(quat q) { return json::array({q.x, q.y, q.z, q.w}); }
};

// Enumerations list their names in value order: IMMUNE_ENUM(game::FollowBehaviour, "Clamp",
// "Warp").
template <class E>
struct EnumNames;

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    static std::string TypeName() {
        std::string out = DemangledName(typeid(E)) + " (";
        for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
            out += (i ? "|" : "") + std::string(EnumNames<E>::names[i]);
        return out + ")";
    }
    static void Read(const json& j, E& out, LoadContext& ctx) {
        const auto& names = EnumNames<E>::names;
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    out = E(i);
                    return;
                }
            ctx.Error("'" + j.get<std::string>() + "' is not one of " + TypeName());
        } else if (auto i = IntValue(j); i && *i >= 0 && size_t(*i) < names.size()) {
            out = E(*i);
        } else {
            ctx.Error("expected one of " + TypeName() + ", found " + JsonKindName(j));
        }
    }
    static json Write(E v) {
        size_t i = size_t(v);
        return i < EnumNames<E>::names.size() ? json(EnumNames<E>::names[i]) : json(int(i));
    }
};

// Finds an asset of kind T by the name in j; reports and returns null otherwise.
template <class T>
T* ReadAssetName(const json& j, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expected the name of a " + DemangledName(typeid(T)) + ", found " +
                  JsonKindName(j));
        return nullptr;
    }
    std::string name = j.get<std::string>();
    Asset* asset = ctx.assets.Find(name);
    if (!asset) {
        ctx.Error("unknown asset '" + name + "'");
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(asset);
    if (!typed)
        ctx.Error("asset '" + name + "' is a " + asset->KindName() + ", expected a " +
                  DemangledName(typeid(T)));
    return typed;
}

template <class T>
struct Codec<AssetRef<T>> {
    static std::string TypeName() { return DemangledName(typeid(T)); }
    static void Read(const json& j, AssetRef<T>& out, LoadContext& ctx) {
        if (j.is_null())
            out = AssetRef<T>();
        else if (T* asset = ReadAssetName<T>(j, ctx))
            out = AssetRef<T>(asset);
    }
    static json Write(const AssetRef<T>& v) { return v ? json(v->name) : json(nullptr); }
    static const Asset* ReferencedAsset(const AssetRef<T>& v) { return v.Get(); }
};

template <class L>
requires std::is_base_of_v<Local<typename L::Target>, L>
struct Codec<L> {
    static std::string TypeName() { return DemangledName(typeid(L)); }
    static void Read(const json& j, L& out, LoadContext& ctx) {
        using T = typename L::Target;
        if (j.is_null()) {
            out = L();
            return;
        }
        T* shared = ReadAssetName<T>(j, ctx);
        Object* scope = ctx.CopyScope();
        if (shared && scope) out = L(&static_cast<T&>(scope->LocalCopy(*shared)));
    }
    static json Write(const L& v) { return v ? json(v->name) : json(nullptr); }
    static const Asset* ReferencedAsset(const L& v) { return v.Get(); }
};

template <class R>
requires std::is_same_v<R, ValueRef<typename R::ValueType, typename R::SharedType>> ||
    std::is_base_of_v<ValueRef<typename R::ValueType, typename R::SharedType>, R>
struct Codec<R> {
    using T = typename R::ValueType;
    using S = typename R::SharedType;
    static std::string TypeName() {
        return DemangledName(typeid(R)) + " (" + Codec<T>::TypeName() + " or " +
               DemangledName(typeid(S)) + ")";
    }
    // {"variable": "name"} or {"constant": value}; a bare string names a variable for number and
    // bool references, anything else is the constant.
    static void Read(const json& j, R& out, LoadContext& ctx) {
        if (j.is_object() && j.contains("variable") && j.size() == 1) {
            LoadContext::At at(ctx, "variable");
            if (S* s = ReadAssetName<S>(j["variable"], ctx)) {
                out.useConstant = false;
                out.variable = s;
            }
        } else if (j.is_object() && j.contains("constant") && j.size() == 1) {
            LoadContext::At at(ctx, "constant");
            Codec<T>::Read(j["constant"], out.constant, ctx);
            out.useConstant = true;
        } else if (j.is_string() && std::is_arithmetic_v<T>) {
            if (S* s = ReadAssetName<S>(j, ctx)) {
                out.useConstant = false;
                out.variable = s;
            }
        } else {
            Codec<T>::Read(j, out.constant, ctx);
            out.useConstant = true;
        }
    }
    static json Write(const R& v) {
        if (!v.useConstant && v.variable) return json{{"variable", v.variable->name}};
        return Codec<T>::Write(v.constant);
    }
};

template <>
struct Codec<Ref<Object>> {
    static std::string TypeName() { return "object"; }
    static void Read(const json& j, Ref<Object>& out, LoadContext& ctx);
    static json Write(const Ref<Object>& v);
};

// Reads "path:Type" or "path"; the component must be a T (or derived from it).
Component* ReadComponentPath(const json& j, const std::type_info& wanted, LoadContext& ctx,
                             const std::function<bool(Component*)>& isWanted);

template <class T>
requires std::is_base_of_v<Component, T>
struct Codec<Ref<T>> {
    static std::string TypeName() { return "component " + DemangledName(typeid(T)); }
    static void Read(const json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = Ref<T>();
            return;
        }
        Component* c = ReadComponentPath(
            j, typeid(T), ctx, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (c) out = Ref<T>(dynamic_cast<T*>(c));
    }
    static json Write(const Ref<T>& v) {
        return v ? json(v->object().Path() + ":" + v->TypeName()) : json(nullptr);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string TypeName() { return "list of " + Codec<T>::TypeName(); }
    static void Read(const json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list, found " + JsonKindName(j));
            return;
        }
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::At at(ctx, i);
            Codec<T>::Read(j[i], items[i], ctx);
        }
        out = std::move(items);
    }
    static json Write(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& x : v) a.push_back(Codec<T>::Write(x));
        return a;
    }
};

// Reads the keys of j into the registered fields of self; unknown keys are reported.
void ReadFields(const TypeInfo& type, void* self, const json& j, LoadContext& ctx);
json WriteFields(const TypeInfo& type, const void* self);
const TypeInfo* RecordType(const std::type_info& type, LoadContext* ctx);

// Plain records registered with the registry (PlayerLevel, LevelEnemiesData, ...): a JSON object of
// fields.
template <class T>
struct Codec {
    static_assert(std::is_class_v<T>, "no codec for this field type");
    static std::string TypeName() {
        const TypeInfo* t = RecordType(typeid(T), nullptr);
        return t ? t->name : DemangledName(typeid(T));
    }
    static void Read(const json& j, T& out, LoadContext& ctx) {
        if (const TypeInfo* t = RecordType(typeid(T), &ctx)) ReadFields(*t, SelfOf(&out), j, ctx);
    }
    static json Write(const T& v) {
        const TypeInfo* t = RecordType(typeid(T), nullptr);
        return t ? WriteFields(*t, SelfOf(const_cast<T*>(&v))) : json(nullptr);
    }
};

}  // namespace engine

#define IMMUNE_ENUM(E, ...)                             \
    template <>                                         \
    struct engine::EnumNames<E> {                       \
        static constexpr std::array names{__VA_ARGS__}; \
    }
