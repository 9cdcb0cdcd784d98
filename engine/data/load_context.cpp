/*
 * Tracks where a reader stands in a JSON document and looks up the objects and templates it names.
 * Each At adds a token while it lives, so nested ones must end in reverse order; messages join the
 * open tokens to basePointer. A failed lookup reports at that place and returns null.
 */
#include "engine/data/load_context.h"

#include "engine/core/object.h"
#include "engine/data/asset_database.h"
#include "engine/data/json_file.h"

namespace engine {

LoadContext::LoadContext(AssetDatabase& db, Diagnostics& d, std::string f, const ObjectScope* s)
    : assets(db), diag(d), file(std::move(f)), scope(s) {}

void LoadContext::Error(const std::string& message) const {
    diag.Error(file, Pointer(), message);
}

void LoadContext::Warning(const std::string& message) const {
    diag.Warning(file, Pointer(), message);
}

void LoadContext::SemanticError(const std::string& message) const {
    diag.Semantic(file, Pointer(), message);
}

std::string LoadContext::Pointer() const {
    std::string p = basePointer;
    for (const auto& t : tokens_) p += "/" + t;
    return p;
}

LoadContext::At::At(LoadContext& ctx, std::string_view key) : ctx_(ctx) {
    ctx_.tokens_.push_back(PointerToken(std::string(key)));
}

LoadContext::At::At(LoadContext& ctx, size_t index) : ctx_(ctx) {
    ctx_.tokens_.push_back(std::to_string(index));
}

LoadContext::At::~At() {
    ctx_.tokens_.pop_back();
}

Object* LoadContext::ResolveObject(std::string_view path) const {
    if (!scope) {
        Error("object paths are not allowed here; name a template with {\"template\": \"Name\"}");
        return nullptr;
    }
    Object* found = nullptr;
    if (scope->root) {
        found = scope->root->Find(path);
    } else {
        // The first segment picks a top-level object, the rest is searched below it: "Body/Rig"
        // takes the root "Body", then finds "Rig" under it. With duplicate names the first root is
        // used.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (Object* root : scope->sceneRoots)
            if (root->name == first) {
                found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
                break;
            }
    }
    if (!found) Error("no object at path '" + std::string(path) + "'");
    return found;
}

Object* LoadContext::CopyScope() const {
    if (scope && scope->root) return scope->root;
    // With no single root, as in a scene, the topmost ancestor of currentObject serves; null when
    // currentObject is unset.
    Object* o = currentObject;
    while (o && o->Parent()) o = o->Parent();
    return o;
}

Object* LoadContext::ResolveTemplate(std::string_view name) const {
    if (const auto* t = assets.FindTemplate(name)) return &t->Prototype();
    Error("unknown template '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace engine
