/*
 * Stores the registered types and links them on demand. Add only marks the registry dirty; the
 * next Find or All runs Finalize, which resolves base pointers and rebuilds the merged field and
 * handler lists. Types can therefore register in any order, a derived one before its base.
 */
#include "engine/data/type_registry.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo* f : fields)
        if (f->name == fieldName) return f;
    return nullptr;
}

const HandlerInfo* TypeInfo::FindHandler(std::string_view handlerName) const {
    for (const HandlerInfo* h : handlers)
        if (h->name == handlerName) return h;
    return nullptr;
}

// A type counts as its own kind. The walk relies on the base links that Finalize sets.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    // Created on the first call, so registrars in other source files can use it during static
    // initialisation.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    types_.push_back(std::move(info));
    dirty_ = true;
}

void TypeRegistry::Finalize() {
    if (!dirty_) return;
    dirty_ = false;
    // Links every base first, because the second loop follows these pointers.
    for (auto& t : types_) {
        t->base = nullptr;
        if (t->baseType == typeid(void)) continue;
        for (auto& b : types_)
            if (b->type == t->baseType) t->base = b.get();
        if (!t->base)
            LogError("type {} names an unregistered base {}", t->name, t->baseType.name());
    }
    for (auto& t : types_) {
        std::vector<const TypeInfo*> chain;
        // Inserting at the front puts the root base first. The cap ends the walk even if a type
        // names itself as its base.
        for (const TypeInfo* x = t.get(); x && chain.size() < 32; x = x->base)
            chain.insert(chain.begin(), x);
        t->fields.clear();
        t->handlers.clear();
        for (const TypeInfo* x : chain) {
            // These pointers lead into ownFields and ownHandlers, which must not grow afterwards.
            for (const FieldInfo& f : x->ownFields) t->fields.push_back(&f);
            for (const HandlerInfo& h : x->ownHandlers) {
                // A derived class registering the same handler name replaces the base's.
                std::erase_if(t->handlers,
                              [&](const HandlerInfo* old) { return old->name == h.name; });
                // The replacement goes to the end: base handlers A, B and a derived A give B, A.
                t->handlers.push_back(&h);
            }
        }
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Finalize();
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Finalize();
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    Finalize();
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

// Keeps what follows the last "::", so "game::GameManager" becomes "GameManager".
std::string BareTypeName(const char* spelled) {
    std::string name = spelled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
