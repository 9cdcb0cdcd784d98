/*
 * Collects the registered types and answers lookups by name or class. Add only stores a type and
 * marks the registry dirty; the next Find or All runs Finalize, which rebuilds the indexes, base
 * links and flattened member lists. Types can therefore register in any order, a derived class
 * before its base.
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

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// A local static is built on first use, so registrars in any source file can call this during
// static initialisation.
TypeRegistry& TypeRegistry::Get() {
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
    byName_.clear();
    byType_.clear();
    // emplace keeps the first entry for a key. The name keys are views into the TypeInfo, whose
    // address stays fixed behind its unique_ptr.
    for (auto& t : types_) {
        byName_.emplace(t->name, t.get());
        byType_.emplace(t->type, t.get());
    }
    for (auto& t : types_) {
        t->base = nullptr;
        if (t->baseType == typeid(void)) continue;
        if (auto base = byType_.find(t->baseType); base != byType_.end()) t->base = base->second;
        if (!t->base)
            LogError("type {} names an unregistered base {}", t->name, t->baseType.name());
    }
    for (auto& t : types_) {
        std::vector<const TypeInfo*> chain;
        // Inserting at the front puts the outermost base first. The cap of 32 ends the walk even
        // if base links loop.
        for (const TypeInfo* x = t.get(); x && chain.size() < 32; x = x->base)
            chain.insert(chain.begin(), x);
        t->fields.clear();
        t->handlers.clear();
        for (const TypeInfo* x : chain) {
            for (const FieldInfo& f : x->ownFields) t->fields.push_back(&f);
            for (const HandlerInfo& h : x->ownHandlers) {
                // A derived class registering the same handler name replaces the base's.
                std::erase_if(t->handlers,
                              [&](const HandlerInfo* old) { return old->name == h.name; });
                // A replacing handler goes to the end of the list, not to the old one's position.
                t->handlers.push_back(&h);
            }
        }
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Finalize();
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Finalize();
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    Finalize();
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

// "game::GameManager" gives "GameManager"; a name without "::" is returned whole.
std::string BareTypeName(const char* spelled) {
    std::string name = spelled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
