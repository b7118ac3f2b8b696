#pragma once
// On-screen pictures and texts. Their colour's alpha is their opacity.

#include <string>

#include "engine/core/component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // takes pointer hits
};

class Image : public Graphic {
public:
    std::string sprite;  // picture by content name ("" for a plain rectangle)
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;  // may hold rich-text tags
    float fontSize = 24;
    TextAlign alignment = TextAlign::UpperLeft;
    bool richText = true;
};

}  // namespace engine
