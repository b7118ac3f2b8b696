/*
 * Holds a light's settings, with the codec that reads and writes its kind as a word.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/render/enum_codec.h"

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

// "Spot" reads as LightKind::Spot; a word missing from the list is reported as an error and leaves
// the kind unchanged.
template <>
struct FieldCodec<LightKind> : EnumCodec<FieldCodec<LightKind>, LightKind> {
    static constexpr const char* typeName = "light kind";
    static constexpr EnumWord<LightKind> words[] = {{LightKind::Point, "Point"},
                                                    {LightKind::Spot, "Spot"},
                                                    {LightKind::Directional, "Directional"}};
};

}  // namespace engine
