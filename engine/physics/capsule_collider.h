#pragma once

#include "engine/core/registry.h"
#include "engine/physics/collider.h"

namespace engine {

enum class Axis { X = 0, Y = 1, Z = 2 };

// A cylinder with round caps along one local axis. The height runs end to end; a height below
// twice the radius leaves a sphere. Under scale, the height follows the axis's scale and the
// radius the larger of the two others.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;
    Axis direction = Axis::Y;

    VolumeShape worldShape(Vec3 scale) const override;
};

// An axis in scene data: 0, 1, 2 or "X", "Y", "Z".
template <>
struct FieldCodec<Axis> {
    static const char* name() { return "axis"; }
    static void read(Axis& v, const Json& j, ReadContext& ctx);
    static Json write(Axis v) { return static_cast<int>(v); }
};

}  // namespace engine
