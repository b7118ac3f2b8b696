/*
 * Holds the vertices of a polyline and hands them out in world space. An index outside the list
 * does no harm: writes are dropped and reads give the zero vector.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/object.h"

namespace engine {

REFUGIO_COMPONENT(LineRenderer, t) {
    t.field("positions", &LineRenderer::positions);
    t.field("width", &LineRenderer::width);
    t.field("color", &LineRenderer::color);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::setPositionCount(int n) {
    // A negative count is taken as zero, since the cast to size_t would turn it into a huge one.
    positions.resize(static_cast<size_t>(std::max(0, n)), Vec3(0));
}

void LineRenderer::setPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    std::vector<Vec3> out;
    worldPositions(out);
    return out;
}

void LineRenderer::worldPositions(std::vector<Vec3>& out) const {
    out.clear();
    if (useWorldSpace) {
        out.insert(out.end(), positions.begin(), positions.end());
        return;
    }
    // The transform is applied on each call, so the result follows the object as it is now.
    for (const Vec3& p : positions) out.push_back(object().transformPoint(p));
}

}  // namespace engine
