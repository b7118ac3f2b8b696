#include "engine/render/liquid_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(LiquidSurface, t) {
    t.field("fillLevel", &LiquidSurface::fillLevel);
    t.field("color", &LiquidSurface::color);
    t.field("height", &LiquidSurface::height);
    t.op("setFillLevel", &LiquidSurface::setFillLevel);
}

namespace {
// A NaN level (a broken computation upstream) reads as empty rather than poisoning the renderer.
float clampLevel(float l) {
    return std::isnan(l) ? 0.0f : std::clamp(l, 0.0f, 1.0f);
}
}  // namespace

void LiquidSurface::setFillLevel(float l) {
    fillLevel = clampLevel(l);
}

float LiquidSurface::level() const {
    return clampLevel(fillLevel);
}

}  // namespace engine
