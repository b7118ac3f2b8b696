#pragma once
// The root of a UI. A screen canvas covers the whole screen, its scale turning the designer's
// reference resolution into pixels. A world canvas is a flat panel in the room (a control
// box's little screen, a keypad): its rectangle is its object's RectTransform, one canvas unit
// is one local unit of the object (so its world scale turns units into metres), and it lies in
// the object's XY plane, seen from its +Z side.

#include "engine/core/component.h"
#include "engine/render/enum_codec.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

enum class CanvasRenderMode {
    ScreenSpace,  // over the whole screen, after the scene
    WorldSpace,   // in the scene, placed by the canvas object's transform
};

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // 0 follows the screen's width, 1 its height, between them a blend (of the logarithms, so
    // that halving one side and doubling the other balance out).
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize
    // Canvases draw in this order, higher on top; equal ones in scene order. A canvas inside
    // another draws as part of it.
    int sortOrder = 0;

    bool isWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

    // Pixels per canvas unit on a screen of that size (screen canvases).
    float scaleFor(Vec2 screenPixels) const;
    // Canvas units (x right, y up, origin at the canvas's pivot) to world (world canvases).
    Mat4 canvasToWorld() const;
    // A world canvas is one-sided: its front, the side its +Z faces, looks towards `p`. Seen
    // from behind it is neither drawn nor hit.
    bool frontFaces(Vec3 p) const;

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

template <>
struct FieldCodec<CanvasRenderMode> : EnumCodec<FieldCodec<CanvasRenderMode>, CanvasRenderMode> {
    static constexpr const char* typeName = "canvas render mode";
    static constexpr EnumWord<CanvasRenderMode> words[] = {
        {CanvasRenderMode::ScreenSpace, "ScreenSpace"},
        {CanvasRenderMode::WorldSpace, "WorldSpace"}};
};

}  // namespace engine
