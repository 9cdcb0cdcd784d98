/*
 * Chooses the material a renderer draws with and makes a private copy only when one is asked for.
 */
#include "engine/render/renderer.h"

namespace engine {

Material& Renderer::material() {
    if (!own_)
        own_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : DefaultMaterial());
    return *own_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    own_ = std::move(material);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // The pointer below is read from the member because the parameter is empty once moved from.
    // The member keeps the material alive.
    sharedKeepAlive_ = std::move(material);
    sharedMaterial = AssetRef<Material>(sharedKeepAlive_.get());
}

const Material& Renderer::DrawMaterial() const {
    if (own_) return *own_;
    if (sharedMaterial) return *sharedMaterial;
    return DefaultMaterial();
}

const Material& Renderer::DefaultMaterial() {
    static const Material material;
    return material;
}

}  // namespace engine
