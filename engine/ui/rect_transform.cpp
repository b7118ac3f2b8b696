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
    object().setLocalPosition({p.x, p.y, object().localPosition().z});
}

UiRect RectTransform::screenRect() const {
    return screenRectOf(object(), runtime().service<Input>().screenSize()).value_or(UiRect{});
}

Canvas* rootCanvas(const Object& o) {
    Canvas* found = nullptr;
    for (const Object* p = &o; p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

UiFrame canvasFrame(const Canvas& c, Vec2 screen) {
    float s = c.scaleFor(screen);
    return UiFrame{Vec2(0), Vec2(s), Vec2(0), screen / s};
}

UiFrame childFrame(const UiFrame& parent, const Object& child) {
    const RectTransform* rt = child.getComponent<RectTransform>();
    if (!rt) return parent;
    Vec2 parentSize = parent.localMax - parent.localMin;
    Vec2 anchorLow = parent.localMin + parentSize * rt->anchorMin;
    Vec2 anchorHigh = parent.localMin + parentSize * rt->anchorMax;
    Vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
    Vec2 pivotInParent = glm::mix(anchorLow, anchorHigh, rt->pivot) + Vec2(child.localPosition());
    UiFrame f;
    f.origin = parent.origin + parent.scale * pivotInParent;
    f.scale = parent.scale * Vec2(child.localScale());
    f.localMin = -size * rt->pivot;
    f.localMax = size * (Vec2(1) - rt->pivot);
    return f;
}

UiRect toScreen(const UiFrame& f, Vec2 screen) {
    Vec2 a = f.origin + f.scale * f.localMin;
    Vec2 b = f.origin + f.scale * f.localMax;
    Vec2 lo = glm::min(a, b), hi = glm::max(a, b);  // a negative scale mirrors
    return UiRect{Vec2(lo.x, screen.y - hi.y), hi - lo};
}

namespace {
std::optional<UiFrame> frameOf(const Object& o, const Object& canvasObject, const Canvas& canvas,
                               Vec2 screen) {
    if (&o == &canvasObject) return canvasFrame(canvas, screen);
    if (!o.parent()) return std::nullopt;
    auto parent = frameOf(*o.parent(), canvasObject, canvas, screen);
    if (!parent) return std::nullopt;
    return childFrame(*parent, o);
}
}  // namespace

std::optional<UiRect> screenRectOf(const Object& o, Vec2 screen) {
    Canvas* c = rootCanvas(o);
    if (!c) return std::nullopt;
    auto f = frameOf(o, c->object(), *c, screen);
    if (!f) return std::nullopt;
    return toScreen(*f, screen);
}

}  // namespace engine
