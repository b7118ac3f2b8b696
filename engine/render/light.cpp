/*
 * Registers the light's settings as named fields, each bound to a member of Light.
 */
#include "engine/render/light.h"

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(Light, t) {
    t.field("kind", &Light::kind);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
