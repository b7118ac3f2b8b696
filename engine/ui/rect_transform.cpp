/*
 * Computes where UI objects lie, working from the root canvas down. The canvas gives the first
 * frame, and each object below derives its own from its parent's, so anchors, positions and scales
 * accumulate on the way. Only at the end does a frame become a top-left screen rectangle or a
 * rectangle in world canvas units. Nothing is cached: each query walks the ancestors again and
 * sees the current transforms.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <optional>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace engine {

REFUGIO_COMPONENT(RectTransform, t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(object().localPosition());
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    // Keeps the local z, which the 2D layout does not use.
    object().setLocalPosition({p.x, p.y, object().localPosition().z});
}

UiRect RectTransform::screenRect() const {
    return screenRectOf(object(), runtime().service<Input>().screenSize()).value_or(UiRect{});
}

Canvas* rootCanvas(const Object& o) {
    Canvas* found = nullptr;
    // Walks on to the top instead of stopping at the first match, so the outermost canvas wins;
    // disabled ones are passed over.
    for (const Object* p = &o; p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

UiFrame canvasFrame(const Canvas& c, Vec2 screen) {
    if (c.isWorldSpace()) {
        // No RectTransform: the defaults of one, a 100-unit square about its middle (made
        // once: a component is not free to make, and this runs every frame).
        static const RectTransform defaults;
        const RectTransform* rt = c.object().getComponent<RectTransform>();
        if (!rt) rt = &defaults;
        // A size of 100 with a pivot of 0.25 spans -25 to 75, which puts the pivot at the origin.
        return UiFrame{Vec2(0), Vec2(1), -rt->sizeDelta * rt->pivot,
                       rt->sizeDelta * (Vec2(1) - rt->pivot)};
    }
    float s = c.scaleFor(screen);
    // Dividing by the scale gives the screen's size in canvas units: 2560 pixels at scale 2 are
    // 1280 units.
    return UiFrame{Vec2(0), Vec2(s), Vec2(0), screen / s};
}

UiFrame childFrame(const UiFrame& parent, const Object& child) {
    const RectTransform* rt = child.getComponent<RectTransform>();
    if (!rt) return parent;
    Vec2 parentSize = parent.localMax - parent.localMin;
    Vec2 anchorLow = parent.localMin + parentSize * rt->anchorMin;
    Vec2 anchorHigh = parent.localMin + parentSize * rt->anchorMax;
    // Anchors at 0 and 1 in a parent 1280 wide with a sizeDelta of -20 give a width of 1260.
    Vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
    Vec2 pivotInParent = glm::mix(anchorLow, anchorHigh, rt->pivot) + Vec2(child.localPosition());
    UiFrame f;
    // In a 1280-wide parent starting at 0, centred anchors and a local x of 10 put the pivot at
    // 650 units; at a scale of 2 that is 1300 pixels from the parent's origin.
    f.origin = parent.origin + parent.scale * pivotInParent;
    f.scale = parent.scale * Vec2(child.localScale());
    f.localMin = -size * rt->pivot;
    f.localMax = size * (Vec2(1) - rt->pivot);
    return f;
}

void frameBounds(const UiFrame& f, Vec2& lo, Vec2& hi) {
    Vec2 a = f.origin + f.scale * f.localMin;
    Vec2 b = f.origin + f.scale * f.localMax;
    lo = glm::min(a, b);  // a negative scale mirrors
    hi = glm::max(a, b);
}

UiRect toScreen(const UiFrame& f, Vec2 screen) {
    Vec2 lo, hi;
    frameBounds(f, lo, hi);
    // Flips y: the upper edge in y-up pixels becomes the distance from the top of the screen.
    return UiRect{Vec2(lo.x, screen.y - hi.y), hi - lo};
}

namespace {
// Recurses up to the canvas, then applies the child frames on the way back down. Gives nullopt if
// the canvas is not at or above the object.
std::optional<UiFrame> frameBelow(const Object& o, const Canvas& canvas, Vec2 screen) {
    if (&o == &canvas.object()) return canvasFrame(canvas, screen);
    if (!o.parent()) return std::nullopt;
    auto parent = frameBelow(*o.parent(), canvas, screen);
    if (!parent) return std::nullopt;
    return childFrame(*parent, o);
}
}  // namespace

std::optional<UiFrame> frameOf(const Object& o, Vec2 screen) {
    Canvas* c = rootCanvas(o);
    if (!c) return std::nullopt;
    return frameBelow(o, *c, screen);
}

std::optional<UiRect> screenRectOf(const Object& o, Vec2 screen) {
    Canvas* c = rootCanvas(o);
    if (!c || c->isWorldSpace()) return std::nullopt;
    auto f = frameBelow(o, *c, screen);
    if (!f) return std::nullopt;
    return toScreen(*f, screen);
}

std::optional<WorldUiRect> worldRectOf(const Object& o) {
    Canvas* c = rootCanvas(o);
    if (!c || !c->isWorldSpace()) return std::nullopt;
    // The screen size does not matter here, since a world canvas's frame never reads it.
    auto f = frameBelow(o, *c, Vec2(0));
    if (!f) return std::nullopt;
    WorldUiRect r{c, Vec2(0), Vec2(0), c->canvasToWorld()};
    frameBounds(*f, r.min, r.max);
    return r;
}

}  // namespace engine
