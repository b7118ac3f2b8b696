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
    // On the current screen (Input::screenSize()); an empty rectangle at 0,0 outside a canvas.
    UiRect screenRect() const;
};

// A UI element's own space as laid out on the screen: pixels from the lower-left corner, y up.
struct UiFrame {
    Vec2 origin{0};    // where its local origin (its pivot) lies
    Vec2 scale{1};     // pixels per local unit
    Vec2 localMin{0};  // its rectangle in local units
    Vec2 localMax{0};
};

// The outermost enabled canvas at or above `o` (null outside any canvas).
Canvas* rootCanvas(const Object& o);
// The whole screen as the frame of a canvas.
UiFrame canvasFrame(const Canvas& c, Vec2 screen);
// `child`'s frame inside its parent's: by its RectTransform, or the parent's frame as it is
// when it has none.
UiFrame childFrame(const UiFrame& parent, const Object& child);
UiRect toScreen(const UiFrame& f, Vec2 screen);
// The on-screen rectangle of any object in a canvas (nullopt outside one).
std::optional<UiRect> screenRectOf(const Object& o, Vec2 screen);

}  // namespace engine
