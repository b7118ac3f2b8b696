/*
 * Turns a canvas's settings into what layout and hit testing need: pixels per unit for a screen
 * canvas, a world matrix and a facing test for a world one.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui.h"

namespace engine {

REFUGIO_COMPONENT(Canvas, t) {
    t.field("renderMode", &Canvas::renderMode);
    t.field("scaleMode", &Canvas::scaleMode);
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("scaleFactor", &Canvas::scaleFactor);
    t.field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(Vec2 screen) const {
    // Nonsense settings fall back to one pixel per unit rather than to an invisible canvas.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
    // Negated as a whole, so that a NaN size also lands here instead of reaching the logarithms.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0))
        return 1.0f;
    float match =
        std::isnan(matchWidthOrHeight) ? 0.0f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // With a 1280x720 reference, a 2560x720 screen and a match of 0.5, the logarithms are 1 and 0,
    // so the scale is 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Mat4 Canvas::canvasToWorld() const {
    return object().worldMatrix();
}

bool Canvas::frontFaces(Vec3 p) const {
    Mat4 m = canvasToWorld();
    // Taken from the X and Y columns, so a zero Z scale still leaves a normal. A point exactly in
    // the plane counts as behind.
    Vec3 normal = glm::cross(Vec3(m[0]), Vec3(m[1]));
    return glm::dot(p - Vec3(m[3]), normal) > 0;
}

void Canvas::awake() {
    runtime().service<Ui>();
}

}  // namespace engine
