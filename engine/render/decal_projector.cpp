/*
 * Registers the projector's fields and picks the picture to draw.
 */
#include "engine/render/decal_projector.h"

#include "engine/content/assets.h"

namespace engine {

REFUGIO_COMPONENT(DecalProjector, t) {
    t.field("width", &DecalProjector::width);
    t.field("height", &DecalProjector::height);
    t.field("depth", &DecalProjector::depth);
    t.field("material", &DecalProjector::material);
    t.field("picture", &DecalProjector::picture);
    t.field("opacity", &DecalProjector::opacity);
}

std::string DecalProjector::shownPicture() const {
    // A material without a texture falls through as well, so a decal can have a material and still
    // show its own picture.
    if (material && !material->texture.empty()) return material->texture;
    return picture;
}

}  // namespace engine
