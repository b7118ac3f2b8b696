/*
 * Holds the data of the drawable UI elements, with a shared base for colour and pointer hits. The
 * UI service collects these components into its draw lists and hit tests; nothing here draws or
 * lays out by itself, as the rectangle comes from the object's place in its canvas.
 */
#pragma once
// On-screen pictures and texts. Their colour's alpha is their opacity.

#include <string>

#include "engine/core/component.h"
#include "engine/render/enum_codec.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;  // takes pointer hits

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

class Image : public Graphic {
  public:
    std::string sprite;  // picture by content name ("" for a plain rectangle)
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    // A text lets the pointer through unless scene data says otherwise, so a label over a picture
    // leaves the hit to that picture.
    Text() { raycastTarget = false; }
    std::string text;  // may hold rich-text tags
    float fontSize = 24;
    TextAlign alignment = TextAlign::UpperLeft;
    bool richText = true;
};

// Ties each alignment to its word in scene data; a new enumerator needs its entry here too.
template <>
struct FieldCodec<TextAlign> : EnumCodec<FieldCodec<TextAlign>, TextAlign> {
    static constexpr const char* typeName = "text alignment";
    static constexpr EnumWord<TextAlign> words[] = {
        {TextAlign::UpperLeft, "UpperLeft"},       {TextAlign::UpperCenter, "UpperCenter"},
        {TextAlign::UpperRight, "UpperRight"},     {TextAlign::MiddleLeft, "MiddleLeft"},
        {TextAlign::MiddleCenter, "MiddleCenter"}, {TextAlign::MiddleRight, "MiddleRight"},
        {TextAlign::LowerLeft, "LowerLeft"},       {TextAlign::LowerCenter, "LowerCenter"},
        {TextAlign::LowerRight, "LowerRight"}};
};

}  // namespace engine
