#include "engine/ui/ui.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

void collect(const Object& o, const UiFrame& frame, GroupState groups, Vec2 screen,
             std::vector<UiDrawItem>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    groups = applyGroups(groups, o);
    UiRect rect = toScreen(frame, screen);
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (!g->enabled()) continue;
        out.push_back(UiDrawItem{g, rect, g->color.a * groups.alpha,
                                 g->raycastTarget && groups.blocksRaycasts});
    }
    for (const Object* child : o.children())
        collect(*child, childFrame(frame, *child), groups, screen, out);
}

}  // namespace

Vec2 Ui::screen() const {
    return runtime().service<Input>().screenSize();
}

std::vector<UiDrawItem> Ui::drawList() const {
    std::vector<Canvas*> roots;
    runtime().forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        Canvas* c = o.getComponent<Canvas>();
        if (c && c->enabled() && rootCanvas(o) == c) roots.push_back(c);
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiDrawItem> out;
    Vec2 s = screen();
    for (Canvas* c : roots) {
        const Object& o = c->object();
        GroupState above = o.parent() ? groupStateAt(*o.parent()) : GroupState{};
        collect(o, canvasFrame(*c, s), above, s, out);
    }
    return out;
}

std::vector<Graphic*> Ui::raycastAll(Vec2 pixels) const {
    std::vector<Graphic*> hits;
    std::vector<UiDrawItem> items = drawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->takesHits && it->rect.contains(pixels)) hits.push_back(it->graphic);
    return hits;
}

bool Ui::isPointerOverUI() const {
    return !raycastAll(runtime().service<Input>().pointer()).empty();
}

Selectable* Ui::selectableAt(Vec2 pixels) const {
    std::vector<Graphic*> hits = raycastAll(pixels);
    if (hits.empty()) return nullptr;
    for (const Object* o = &hits.front()->object(); o; o = o->parent())
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

std::optional<UiRect> Ui::screenRect(const Object& o) const {
    return screenRectOf(o, screen());
}

void Ui::press(Vec2 at) {
    Selectable* s = selectableAt(at);
    pressed_.reset(s && s->isInteractable() ? s : nullptr);
    if (Selectable* p = pressed_.get()) p->pointerPress(at);
}

void Ui::release(Vec2 at) {
    Selectable* s = pressed_.get();
    pressed_.reset();
    if (s && selectableAt(at) == s && s->isInteractable()) s->pointerClick();
}

void Ui::onStage(Stage stage) {
    if (stage != Stage::Input) return;
    const Input& in = runtime().service<Input>();
    Vec2 at = in.pointer();
    bool pressedNow = in.pointerPressedThisFrame(), releasedNow = in.pointerReleasedThisFrame();
    if (pressedNow && releasedNow && !in.pointerHeld()) {
        // A whole click between two frames.
        press(at);
        release(at);
        return;
    }
    if (releasedNow) release(at);
    if (pressedNow) {
        press(at);
    } else if (in.pointerHeld()) {
        if (Selectable* s = pressed_.get(); s && s->isInteractable()) s->pointerDrag(at);
    }
}

}  // namespace engine
