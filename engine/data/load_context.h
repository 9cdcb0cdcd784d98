#pragma once
// What a field reader needs: where it is (file and JSON pointer, for messages), which assets exist,
// and how object paths resolve (the instance or scene being built).

#include "engine/data/diagnostics.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class Object;
class Component;
class World;
class Asset;

// How paths in one file resolve. A template's paths start at its root object ("." is the root,
// "Body/Rig" a descendant); a scene's paths start at its top-level objects.
struct ObjectScope {
    Object* root = nullptr;           // the instance root, for templates
    std::vector<Object*> sceneRoots;  // the top-level objects, for scenes
};

class LoadContext {
  public:
    LoadContext(AssetDatabase& assets, Diagnostics& diag, std::string file,
                const ObjectScope* scope = nullptr);

    AssetDatabase& assets;
    Diagnostics& diag;
    const std::string file;
    const ObjectScope* scope;
    // Prefix of every pointer, when reading resumes inside a document
    // ("/root/children/0/components/1").
    std::string basePointer;
    // The object whose component is being read: per-object copies are made in its copy scope.
    Object* currentObject = nullptr;

    void Error(const std::string& message) const;
    void Warning(const std::string& message) const;
    // A problem of meaning rather than form (see Diagnostics::Semantic).
    void SemanticError(const std::string& message) const;
    std::string Pointer() const;

    // Enters a key or index of the JSON being read, for the pointer in messages.
    class At {
      public:
        At(LoadContext& ctx, std::string_view key);
        At(LoadContext& ctx, size_t index);
        ~At();
        At(const At&) = delete;
        At& operator=(const At&) = delete;

      private:
        LoadContext& ctx_;
    };

    // Object by path within the scope; reports and returns null when it does not resolve.
    Object* ResolveObject(std::string_view path) const;
    // Root object of the copy scope of currentObject.
    Object* CopyScope() const;
    // A template's prototype object by template name; reports when unknown.
    Object* ResolveTemplate(std::string_view name) const;

  private:
    std::vector<std::string> tokens_;
};

}  // namespace engine
