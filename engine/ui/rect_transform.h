#pragma once
// The place of a UI element inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 its lower-left corner, 1,1 its upper
// right); with both anchors equal the element keeps `sizeDelta` as its size, with anchors
// apart it stretches with the parent, `sizeDelta` adding to the stretched size. The pivot is
// the point of the element (again as fractions) that sits at the anchor point plus the
// anchored position. The anchored position is the object's local position (x right, y up,
// canvas units): scene data sets it with the object's "position", and a tween that moves the
// object moves the element. The object's local scale scales the element about its pivot, and
// its children with it; rotation is left to the drawing.

#include <optional>

#include "engine/core/component.h"

namespace engine {

class Canvas;

// A rectangle in screen pixels, origin at the top-left corner, y down.
struct UiRect {
    Vec2 min{0};  // top-left corner
    Vec2 size{0};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Left and top edges inside, right and bottom edges outside.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // On the current screen (Input::screenSize()); an empty rectangle at 0,0 outside a screen
    // canvas.
    UiRect screenRect() const;
};

// An element of a world canvas: its rectangle in canvas units (x right, y up, origin at the
// canvas's pivot) and the canvas's map from those units to world.
struct WorldUiRect {
    const Canvas* canvas = nullptr;
    Vec2 min{0}, max{0};
    Mat4 toWorld{1};
    Vec3 worldCenter() const { return Vec3(toWorld * Vec4((min + max) * 0.5f, 0, 1)); }
    // Left and bottom edges inside, right and top edges outside.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

// A UI element's own space as laid out: on a screen canvas pixels from the lower-left corner
// of the screen, on a world canvas canvas units from the canvas's pivot; y up.
struct UiFrame {
    Vec2 origin{0};    // where its local origin (its pivot) lies
    Vec2 scale{1};     // pixels (or canvas units) per local unit
    Vec2 localMin{0};  // its rectangle in local units
    Vec2 localMax{0};
};

// The outermost enabled canvas at or above `o` (null outside any canvas).
Canvas* rootCanvas(const Object& o);
// The frame of a canvas: the whole screen for a screen canvas; for a world canvas its own
// RectTransform's rectangle about its pivot (position and scale are left to canvasToWorld()).
UiFrame canvasFrame(const Canvas& c, Vec2 screen);
// `child`'s frame inside its parent's: by its RectTransform, or the parent's frame as it is
// when it has none.
UiFrame childFrame(const UiFrame& parent, const Object& child);
UiRect toScreen(const UiFrame& f, Vec2 screen);
// A frame's rectangle in its canvas's units, lower-left and upper-right corners.
void frameBounds(const UiFrame& f, Vec2& lo, Vec2& hi);
// The frame of any object in a canvas, from its root canvas down (nullopt outside one).
std::optional<UiFrame> frameOf(const Object& o, Vec2 screen);
// The on-screen rectangle of any object in a screen canvas (nullopt outside one, and on a
// world canvas, which has no fixed place on the screen).
std::optional<UiRect> screenRectOf(const Object& o, Vec2 screen);
// The rectangle of any object in a world canvas (nullopt elsewhere).
std::optional<WorldUiRect> worldRectOf(const Object& o);

}  // namespace engine
