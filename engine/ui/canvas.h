#pragma once
// The root of an on-screen UI. Its rectangle is the whole screen; its scale turns the
// designer's reference resolution into pixels.

#include "engine/core/component.h"
#include "engine/render/enum_codec.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

class Canvas : public Component {
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // 0 follows the screen's width, 1 its height, between them a blend (of the logarithms, so
    // that halving one side and doubling the other balance out).
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize
    // Canvases draw in this order, higher on top; equal ones in scene order. A canvas inside
    // another draws as part of it.
    int sortOrder = 0;

    // Pixels per canvas unit on a screen of that size.
    float scaleFor(Vec2 screenPixels) const;

    // Brings the UI service in: a menu whose only components are widgets still gets clicks.
    void awake() override;
};

template <>
struct FieldCodec<CanvasScaleMode> : EnumCodec<FieldCodec<CanvasScaleMode>, CanvasScaleMode> {
    static constexpr const char* typeName = "canvas scale mode";
    static constexpr EnumWord<CanvasScaleMode> words[] = {
        {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

}  // namespace engine
