#pragma once
// The type registry: every component, data asset and record registers its name, fields (name,
// type, default) and handlers next to its class. The loader and the type dump use only this.
//
//   // in the header, inside the class:      IMMUNE_REFLECT(GameManager);
//   // in the source, at namespace scope:
//   IMMUNE_REGISTER(game::GameManager) {
//       type.Base<game::BaseGameManager>()
//           .Field("levelData", &game::GameManager::levelData)
//           .Handler("OnLevelLoaded", &game::GameManager::OnLevelLoaded);
//   }

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/component_class.h"
#include "engine/core/math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class LoadContext;

enum class TypeKind { Component, Asset, Record };

using HandlerArg = std::variant<std::monostate, int, float, bool, std::string, vec2, vec3, Asset*>;

struct FieldInfo {
    std::string name;
    // Asked only when needed: record types may not be registered yet while fields register.
    std::function<std::string()> typeName;
    // self: the instance as its registry handle (see SelfOf).
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<nlohmann::json(const void* self)> write;
    // Assigns the field of other to self (both registry handles of the same component type);
    // throws for a field that cannot be copied and for fields of assets and records.
    std::function<void(void* self, const void* other)> copy;
    // The asset the field refers to, for asset and per-object copy fields; empty for the others.
    std::function<const Asset*(const void* self)> asset;
};

struct HandlerInfo {
    std::string name;
    // "" for none, else "int", "float", "bool", "string", "vec2", "vec3", or the kind of asset it
    // takes ("Signal", "SoundSet")
    std::string argType;
    std::function<void(Component& target, const HandlerArg& arg)> invoke;
    // Set for handlers that take an asset: whether an asset is of the kind they take.
    std::function<bool(const Asset&)> acceptsAsset = nullptr;
    // Fields of the component holding the signals the handler may raise before it returns. Unset:
    // any signal in the component's fields. The data check follows these to find bindings that
    // raise themselves again (see docs/scene-format.md).
    std::optional<std::vector<std::string>> raises;
    // Signal fields it raises later, from a routine it starts: no chain runs through them.
    std::vector<std::string> raisesLater;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);  // typeid(void): no registered base
    bool abstract = false;
    int executionOrder = 0;
    std::vector<FieldInfo> ownFields;
    std::vector<HandlerInfo> ownHandlers;
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::unique_ptr<Asset>()> makeAsset;
    // Calls fn with a default-constructed instance (as a registry handle); empty for abstract
    // types.
    std::function<void(const std::function<void(void*)>& fn)> withDefaultInstance;

    // Filled when the registry is finalised: base fields and handlers first.
    const TypeInfo* base = nullptr;
    std::vector<const FieldInfo*> fields;
    std::vector<const HandlerInfo*> handlers;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const HandlerInfo* FindHandler(std::string_view handlerName) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
  public:
    static TypeRegistry& Get();

    void Add(std::unique_ptr<TypeInfo> info);
    const TypeInfo* Find(std::string_view name);
    const TypeInfo* Find(std::type_index type);
    // Every type, sorted by name.
    std::vector<const TypeInfo*> All();

  private:
    void Finalize();
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // The first type registered under each name and class, looked up at every field and component
    // the data names.
    std::unordered_map<std::string_view, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    bool dirty_ = true;
};

// Registry handles: components and assets travel as their base pointer, records as themselves,
// so that fields registered on a base class work on every derived instance.
template <class C>
void* SelfOf(C* p) {
    if constexpr (std::is_base_of_v<Component, C>)
        return static_cast<Component*>(p);
    else if constexpr (std::is_base_of_v<Asset, C>)
        return static_cast<Asset*>(p);
    else
        return p;
}
template <class C>
C* FromSelf(void* p) {
    if constexpr (std::is_base_of_v<Component, C>)
        return static_cast<C*>(static_cast<Component*>(p));
    else if constexpr (std::is_base_of_v<Asset, C>)
        return static_cast<C*>(static_cast<Asset*>(p));
    else
        return static_cast<C*>(p);
}
template <class C>
const C* FromSelf(const void* p) {
    return FromSelf<C>(const_cast<void*>(p));
}

template <class T>
struct Codec;

template <class T>
struct HandlerArgName;
template <>
struct HandlerArgName<int> {
    static constexpr const char* value = "int";
};
template <>
struct HandlerArgName<float> {
    static constexpr const char* value = "float";
};
template <>
struct HandlerArgName<bool> {
    static constexpr const char* value = "bool";
};
template <>
struct HandlerArgName<std::string> {
    static constexpr const char* value = "string";
};
template <>
struct HandlerArgName<vec2> {
    static constexpr const char* value = "vec2";
};
template <>
struct HandlerArgName<vec3> {
    static constexpr const char* value = "vec3";
};

// std::vector claims to be copyable whatever it holds; look inside.
template <class F>
struct IsCopyableField : std::is_copy_assignable<F> {};
template <class T, class A>
struct IsCopyableField<std::vector<T, A>> : IsCopyableField<T> {};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        return *this;
    }
    TypeBuilder& Abstract() {
        info_.abstract = true;
        return *this;
    }
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

    template <class C, class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field{
            std::move(name),
            &Codec<F>::TypeName,
            [member](void* self, const nlohmann::json& j, LoadContext& ctx) {
                Codec<F>::Read(j, FromSelf<C>(self)->*member, ctx);
            },
            [member](const void* self) { return Codec<F>::Write(FromSelf<C>(self)->*member); },
            [member](void* self, const void* other) {
                if constexpr (std::is_base_of_v<Component, T> && IsCopyableField<F>::value)
                    FromSelf<C>(self)->*member = FromSelf<C>(other)->*member;
                else
                    throw std::logic_error("field cannot be copied");
            },
            {}};
        if constexpr (requires(const F& v) { Codec<F>::ReferencedAsset(v); })
            field.asset = [member](const void* self) {
                return Codec<F>::ReferencedAsset(FromSelf<C>(self)->*member);
            };
        info_.ownFields.push_back(std::move(field));
        return *this;
    }

    template <class C>
    TypeBuilder& Handler(std::string name, void (C::*fn)()) {
        info_.ownHandlers.push_back(
            {std::move(name),
             "",
             [fn](Component& c, const HandlerArg&) { (static_cast<C&>(c).*fn)(); },
             nullptr,
             {},
             {}});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Handler(std::string name, void (C::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.ownHandlers.push_back({std::move(name),
                                     HandlerArgName<Arg>::value,
                                     [fn](Component& c, const HandlerArg& arg) {
                                         (static_cast<C&>(c).*fn)(std::get<Arg>(arg));
                                     },
                                     nullptr,
                                     {},
                                     {}});
        return *this;
    }

    // Declares, for the handler registered just before, the fields holding the signals it may
    // raise before it returns ({} for none). A handler without this may raise any signal of its
    // component's fields; declaring it exactly keeps the binding check from seeing chains that
    // cannot happen.
    TypeBuilder& Raises(std::initializer_list<const char*> fields) {
        LastHandler("Raises").raises.emplace(fields.begin(), fields.end());
        return *this;
    }
    // The signal fields a routine the handler starts raises later, frames after it returned.
    // Counts as a declaration that the handler itself raises nothing else.
    TypeBuilder& RaisesLater(std::initializer_list<const char*> fields) {
        HandlerInfo& h = LastHandler("RaisesLater");
        h.raisesLater.assign(fields.begin(), fields.end());
        if (!h.raises) h.raises.emplace();
        return *this;
    }
    // Takes an asset: a binding names it ("arg": "coverShown") or a signal carries it.
    template <class C, class A>
    requires std::is_base_of_v<Asset, A> TypeBuilder& Handler(std::string name, void (C::*fn)(A*)) {
        info_.ownHandlers.push_back(
            {std::move(name),
             DemangledName(typeid(A)),
             [fn](Component& c, const HandlerArg& arg) {
                 (static_cast<C&>(c).*fn)(dynamic_cast<A*>(std::get<Asset*>(arg)));
             },
             [](const Asset& asset) { return dynamic_cast<const A*>(&asset) != nullptr; },
             {},
             {}});
        return *this;
    }

  private:
    HandlerInfo& LastHandler(const char* what) {
        if (info_.ownHandlers.empty())
            throw std::logic_error(info_.name + ": " + what + " needs a Handler before it");
        return info_.ownHandlers.back();
    }
    TypeInfo& info_;
};

std::string BareTypeName(const char* spelled);

// Names a class's registration as its friend so that private fields can be registered.
template <class T>
struct Reflect {
    static void Describe(TypeBuilder<T>& type);
};

template <class T>
struct TypeRegistrar {
    explicit TypeRegistrar(const char* spelledName) {
        auto info = std::make_unique<TypeInfo>();
        info->name = BareTypeName(spelledName);
        info->type = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>)
            info->kind = TypeKind::Component;
        else if constexpr (std::is_base_of_v<Asset, T>)
            info->kind = TypeKind::Asset;
        else
            info->kind = TypeKind::Record;
        TypeBuilder<T> builder(*info);
        Reflect<T>::Describe(builder);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            if constexpr (std::is_base_of_v<Component, T>)
                info->makeComponent = [] {
                    return std::unique_ptr<Component>(std::make_unique<T>());
                };
            if constexpr (std::is_base_of_v<Asset, T>)
                info->makeAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
            info->withDefaultInstance = [](const std::function<void(void*)>& fn) {
                auto instance = std::make_unique<T>();
                fn(SelfOf(instance.get()));
            };
        }
        if constexpr (std::is_base_of_v<Component, T>)
            ComponentClasses::Register(typeid(T),
                                       {info->name, info->executionOrder, HookMaskOf<T>()});
        TypeRegistry::Get().Add(std::move(info));
    }
};

}  // namespace engine

#define IMMUNE_REFLECT(T) friend struct ::engine::Reflect<T>

#define IMMUNE_CONCAT_INNER(a, b) a##b
#define IMMUNE_CONCAT(a, b) IMMUNE_CONCAT_INNER(a, b)
// Registers T under its bare class name.
#define IMMUNE_REGISTER(T) IMMUNE_REGISTER_NAMED(T, #T)
// Registers T under another name, for two classes of one name in different namespaces.
#define IMMUNE_REGISTER_NAMED(T, NAME)                                                          \
    template <>                                                                                 \
    void ::engine::Reflect<T>::Describe(::engine::TypeBuilder<T>& type);                        \
    static const ::engine::TypeRegistrar<T> IMMUNE_CONCAT(immuneRegistrar_, __COUNTER__){NAME}; \
    template <>                                                                                 \
    void ::engine::Reflect<T>::Describe([[maybe_unused]] ::engine::TypeBuilder<T>& type)
