#pragma once
// A polyline (the waves on the oscilloscope screen).

#include <vector>

#include "engine/core/component.h"

namespace engine {

class LineRenderer : public Component {
  public:
    std::vector<Vec3> positions;  // the vertices, in order
    float width = 0.01f;          // world units
    Color color = Color::white();
    bool useWorldSpace = false;  // false: vertices are in the object's own space

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New vertices start at the origin; existing ones keep their place.
    void setPositionCount(int n);
    // Out-of-range indices are ignored.
    void setPosition(int index, const Vec3& p);
    Vec3 position(int index) const;
    // The vertices in world space, whichever space they are kept in.
    std::vector<Vec3> worldPositions() const;
    // The same into `out` (cleared first), for a caller that reuses its storage.
    void worldPositions(std::vector<Vec3>& out) const;
};

}  // namespace engine
