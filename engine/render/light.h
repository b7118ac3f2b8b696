#pragma once

#include "engine/core/component.h"

namespace engine {

enum class LightKind { Point, Spot, Directional };

class Light : public Component {
public:
    LightKind kind = LightKind::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
};

}  // namespace engine
