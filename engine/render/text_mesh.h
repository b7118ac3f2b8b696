#pragma once
// A text standing in the 3D scene (a screen, a label, a display of digits).

#include <string>

#include "engine/core/component.h"

namespace engine {

class TextMesh : public Component {
  public:
    std::string text;  // may hold rich-text tags
    Color color = Color::white();
    float size = 0.1f;  // letter height in world units
    bool richText = true;
};

}  // namespace engine
