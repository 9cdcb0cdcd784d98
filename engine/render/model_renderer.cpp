/*
 * Turns a loaded model into scene objects: each node is matched by name to an object in the
 * renderer's tree, or created there, and its parts become mesh filters and renderers. Awake and
 * the world-wide AttachModels both end in the same AttachModel, whichever comes first. The count
 * of nodes given meshes doubles as the mark that the work is done, so a later call returns early.
 */
#include "engine/render/model_renderer.h"

#include "engine/data/codec.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/model_cache.h"

#include <functional>
#include <map>
#include <unordered_map>

IMMUNE_REGISTER(engine::MaterialRecolor) {
    type.Field("material", &engine::MaterialRecolor::material)
        .Field("color", &engine::MaterialRecolor::color);
}

IMMUNE_REGISTER(engine::ModelRenderer) {
    type.Field("model", &engine::ModelRenderer::model)
        .Field("recolor", &engine::ModelRenderer::recolor)
        .Field("castShadows", &engine::ModelRenderer::castShadows);
}

namespace engine {

namespace {

// The objects of a tree by name, the first of each name in depth-first order.
std::unordered_map<std::string, Object*> ObjectsByName(Object& root) {
    std::unordered_map<std::string, Object*> byName;
    root.VisitTree([&](Object& o) { byName.emplace(o.name, &o); });
    return byName;
}

}  // namespace

void ModelRenderer::Awake() {
    AttachModel();
}

void ModelRenderer::AttachModel() {
    // A failed lookup leaves attached_ at 0, so a later call asks the cache again.
    if (model.empty() || attached_ > 0) return;
    std::shared_ptr<const Model> m = world().models().Find(model);
    if (!m) return;
    // Recoloured materials: one copy per name for this renderer's whole tree, so its parts still
    // draw together.
    std::map<const Material*, std::shared_ptr<Material>> recoloured;
    // The first recolor entry with the material's name wins. Copies are keyed by the original's
    // address, and the shared original is never changed.
    auto materialFor = [&](const std::shared_ptr<Material>& original) {
        for (const MaterialRecolor& r : recolor) {
            if (r.material != original->name) continue;
            auto& copy = recoloured[original.get()];
            if (!copy) {
                copy = std::make_shared<Material>(*original);
                copy->SetColor(r.color);
            }
            return copy;
        }
        return original;
    };
    std::unordered_map<std::string, Object*> byName = ObjectsByName(object());
    std::vector<Object*> nodeObjects(m->nodes.size(), nullptr);
    // Parents precede children in nodes, so nodeObjects already holds the parent when a child
    // needs it.
    for (size_t i = 0; i < m->nodes.size(); ++i) {
        const ModelNode& node = m->nodes[i];
        Object* parent = node.parent >= 0 ? nodeObjects[size_t(node.parent)] : &object();
        // A reference into the map: an unknown name inserts null, and the object created below is
        // recorded for later nodes of that name. An object found here keeps its own pose.
        Object*& target = byName[node.name];
        if (!target) {
            target = &world().CreateObject(node.name, parent);
            target->transform.SetLocalPosition(node.position);
            target->transform.SetLocalRotation(node.rotation);
            target->transform.SetLocalScale(node.scale);
        }
        nodeObjects[i] = target;
        // A node "leg" with three parts fills "leg", "leg part 1" and "leg part 2".
        for (size_t p = 0; p < node.parts.size(); ++p) {
            // A second part of one node goes on a child, as a filter holds one mesh.
            Object* holder =
                p == 0 ? target
                       : &world().CreateObject(node.name + " part " + std::to_string(p), target);
            auto& filter = holder->AddComponent<MeshFilter>();
            filter.SetMesh(node.parts[p].mesh);
            auto& renderer = holder->AddComponent<MeshRenderer>();
            renderer.SetSharedMaterial(materialFor(node.parts[p].material));
            renderer.castShadows = castShadows;
        }
        // Counts nodes, not parts: those three add one.
        if (!node.parts.empty()) ++attached_;
    }
}

void AttachModels(World& world) {
    for (int i = 0; i < world.RootCount(); ++i)
        world.GetRoot(i).VisitTree([](Object& o) {
            for (ModelRenderer* renderer : o.GetComponents<ModelRenderer>())
                renderer->AttachModel();
        });
}

}  // namespace engine
