#pragma once
// Projects a picture onto the surfaces inside its box. The box is centred on the object's
// position, `depth` long along its forward axis; the object's roll turns the picture.

#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class DecalProjector : public Component {
  public:
    float width = 1;
    float height = 1;
    float depth = 1;
    MaterialPtr material;  // may be null: then `picture` is drawn as is
    std::string picture;   // by content name; used when the material has no picture of its own
    float opacity = 1;

    // The picture drawn: the material's main picture, else `picture`.
    std::string shownPicture() const;
};

}  // namespace engine
