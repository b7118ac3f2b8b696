#pragma once
// The surface of standing water (a blocked sink): a level between empty and full.

#include "engine/core/component.h"

namespace engine {

class LiquidSurface : public Component {
  public:
    float fillLevel = 0.5f;  // 0 empty .. 1 full; write it with setFillLevel
    Color color{0.3f, 0.5f, 0.7f, 0.8f};
    // How high the surface stands at full, in the object's own units (its origin is empty).
    float height = 1;

    // Kept within 0..1.
    void setFillLevel(float level);
    float level() const;  // fillLevel within 0..1, however it was written
    // Where the surface stands, in the object's own space.
    float surfaceHeight() const { return level() * height; }

    void awake() override { setFillLevel(fillLevel); }
};

}  // namespace engine
