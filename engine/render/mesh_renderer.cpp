/*
 * Gives a renderer its own first material on demand: material() swaps the shared asset for a copy,
 * and owned_ prevents a second copy until setSharedMaterial() clears it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/content/assets.h"

namespace engine {

REFUGIO_COMPONENT(MeshRenderer, t) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("materials", &MeshRenderer::materials);
}

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
    owned_ = false;
}

Material& MeshRenderer::material() {
    if (materials.empty()) {
        // Nothing else holds this new material, so it counts as owned without a copy.
        materials.push_back(std::make_shared<Material>());
        owned_ = true;
    } else if (!owned_) {
        auto copy = std::make_shared<Material>(*materials[0]);
        copy->name += " (Instance)";
        materials[0] = std::move(copy);
        owned_ = true;
    }
    return *materials[0];
}

}  // namespace engine
