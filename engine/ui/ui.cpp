/*
 * Gathers the graphics of all active canvases into draw lists, finds what lies under the pointer
 * and passes presses, drags and clicks to widgets. Drawing and hit testing share one collection
 * pass, run back to front for drawing and read in reverse for hits, so what looks topmost is hit
 * first. In the Input stage a press remembers its widget, and the matching release clicks it only
 * if it is still in front. Hit tests reuse the scratch lists, so a list there is valid only until
 * the next query that fills it.
 */
#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/stable_sort.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// What stays the same for all graphics of one canvas while its tree is walked.
struct Placement {
    Vec2 screen{0};
    const Canvas* world = nullptr;  // null on a screen canvas
    Mat4 toWorld{1};
};

// Appends a branch in drawing order: an object's own graphics, then its children, later siblings
// on top. An inactive or dying object drops its whole branch.
void collect(const Object& o, const UiFrame& frame, GroupState groups, const Placement& at,
             std::vector<UiDrawItem>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    // The state was passed by value, so these groups affect this object and its children but not
    // its siblings.
    groups = applyGroups(groups, o);
    UiDrawItem item;
    if (at.world) {
        item.world.canvas = at.world;
        item.world.toWorld = at.toWorld;
        frameBounds(frame, item.world.min, item.world.max);
    } else {
        item.rect = toScreen(frame, at.screen);
    }
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        item.graphic = g;
        item.alpha = g->color.a * groups.alpha;
        // Opacity plays no part: a fully transparent graphic still takes hits.
        item.takesHits = g->raycastTarget && groups.blocksRaycasts;
        out.push_back(item);
    }
    for (const Object* child : o.children())
        collect(*child, childFrame(frame, *child), groups, at, out);
}

bool inside(const Object& o, const Object& root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

}  // namespace

// Where a pointer ray meets a world canvas: how far along the ray, and the point in canvas
// units.
struct Ui::WorldHit {
    float distance = 0;
    Vec2 at{0};
};

// Lists kept between calls so that their memory is reused; each user clears its list before
// filling it.
struct Ui::Scratch {
    struct Found {
        float distance;
        Graphic* graphic;
    };
    std::vector<Canvas*> canvases;          // collectAll
    std::vector<UiDrawItem> screen, world;  // the hit tests' draw lists
    std::vector<Found> found;               // raycastWorld
    std::vector<Graphic*> hits;             // selectableAt, isPointerOverUI
};

Vec2 Ui::screen() const {
    return runtime().service<Input>().screenSize();
}

// Fills the list with either the screen or the world canvases, one canvas after another by sort
// order.
void Ui::collectAll(bool world, std::vector<UiDrawItem>& out) const {
    out.clear();
    std::vector<Canvas*>& roots = scratch_->canvases;
    roots.clear();
    runtime().forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        Canvas* c = o.getComponent<Canvas>();
        // Only root canvases start a walk. A nested one is reached through its parent's tree and
        // would otherwise be listed twice.
        if (c && c->enabled() && rootCanvas(o) == c && c->isWorldSpace() == world)
            roots.push_back(c);
    });
    // The stable sort leaves canvases with equal sort order in the order they were found.
    stableSortInPlace(roots.begin(), roots.end(),
                      [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    Vec2 s = screen();
    for (Canvas* c : roots) {
        const Object& o = c->object();
        // The walk applies groups from the canvas object down, so those above it have to be
        // brought in here.
        GroupState above = o.parent() ? groupStateAt(*o.parent()) : GroupState{};
        Placement at{s, world ? c : nullptr, world ? c->canvasToWorld() : Mat4(1)};
        collect(o, canvasFrame(*c, s), above, at, out);
    }
}

std::vector<UiDrawItem> Ui::drawList() const {
    std::vector<UiDrawItem> out;
    collectAll(false, out);
    return out;
}

std::vector<UiDrawItem> Ui::worldDrawList() const {
    std::vector<UiDrawItem> out;
    collectAll(true, out);
    return out;
}

// Intersects the ray with the canvas's plane and expresses the point in canvas units. It does not
// check the canvas's rectangle or which side is seen; raycastWorld does both.
std::optional<Ui::WorldHit> Ui::hitCanvas(const Canvas& c, const Ray& ray, float far,
                                          bool occlusion) const {
    // The plane from the map's columns rather than its inverse, so that a canvas flattened
    // along its own Z (scale z = 0) still takes hits.
    Mat4 m = c.canvasToWorld();
    Vec3 origin(m[3]), ex(m[0]), ey(m[1]);
    Vec3 normal = glm::cross(ex, ey);
    float facing = glm::dot(ray.direction, normal);
    if (!(std::abs(facing) > 1e-12f)) return std::nullopt;  // edge-on, or scaled to nothing
    float t = glm::dot(origin - ray.origin, normal) / facing;
    if (!(t > 0 && t <= far)) return std::nullopt;  // behind the camera or past its reach
    Vec3 v = ray.at(t) - origin;
    float xx = glm::dot(ex, ex), xy = glm::dot(ex, ey), yy = glm::dot(ey, ey);
    float det = xx * yy - xy * xy;
    if (!(std::abs(det) > 0)) return std::nullopt;
    float vx = glm::dot(ex, v), vy = glm::dot(ey, v);
    // Solves for the point along both axes by least squares, which also holds for skewed or
    // unequal axes. With axes of length 2 at right angles and an offset of (4, 6), det is 16 and
    // the result is (2, 3).
    Vec2 at((vx * yy - vy * xy) / det, (vy * xx - vx * xy) / det);
    if (Physics* physics = occlusion ? runtime().findService<Physics>() : nullptr) {
        // A wall or a door in front hides the canvas; the canvas's own volumes do not. A
        // millimetre of slack lets a panel lie flush on its box.
        constexpr float kSlack = 1e-3f;
        // Closer than the slack there is no length left to cast along, so the test is skipped.
        if (t > kSlack)
            if (auto hit = physics->raycast(ray, t - kSlack);
                hit && !inside(*hit->object, c.object()))
                return std::nullopt;
    }
    return WorldHit{t, at};
}

std::optional<Vec2> Ui::canvasPointAt(const Canvas& c, Vec2 pixels) const {
    Camera* camera = Camera::main(runtime());
    if (!camera || !c.isWorldSpace()) return std::nullopt;
    Ray ray = camera->screenPointToRay(pixels, screen());
    // Occlusion is off, so a slider being dragged keeps following the pointer when something solid
    // comes in front of its canvas.
    auto hit = hitCanvas(c, ray, camera->farClip, /*occlusion*/ false);
    if (!hit) return std::nullopt;
    return hit->at;
}

// Appends to the hits without clearing them, since raycastInto has already put the screen hits
// there.
void Ui::raycastWorld(Vec2 pixels, std::vector<Graphic*>& hits) const {
    std::vector<UiDrawItem>& items = scratch_->world;
    collectAll(true, items);
    if (items.empty()) return;
    Camera* camera = Camera::main(runtime());
    if (!camera) return;
    Ray ray = camera->screenPointToRay(pixels, screen());
    using Found = Scratch::Found;
    std::vector<Found>& found = scratch_->found;
    found.clear();
    const Canvas* canvas = nullptr;
    std::optional<WorldHit> hit;
    // Within a canvas topmost first; canvases sorted nearest first below.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Items of one canvas stand together in the list, so the ray is tested once per canvas and
        // the result serves its whole run.
        if (it->world.canvas != canvas) {
            canvas = it->world.canvas;
            hit = canvas->frontFaces(ray.origin) ? hitCanvas(*canvas, ray, camera->farClip)
                                                 : std::nullopt;
        }
        if (hit && it->takesHits && it->world.contains(hit->at))
            found.push_back({hit->distance, it->graphic});
    }
    // Graphics of one canvas share the same distance, so only a stable sort keeps their
    // topmost-first order.
    stableSortInPlace(found.begin(), found.end(),
                      [](const Found& a, const Found& b) { return a.distance < b.distance; });
    for (const Found& f : found) hits.push_back(f.graphic);
}

std::vector<Graphic*> Ui::raycastAll(Vec2 pixels) const {
    std::vector<Graphic*> hits;
    raycastInto(pixels, hits);
    return hits;
}

void Ui::raycastInto(Vec2 pixels, std::vector<Graphic*>& hits) const {
    hits.clear();
    std::vector<UiDrawItem>& items = scratch_->screen;
    collectAll(false, items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->takesHits && it->rect.contains(pixels)) hits.push_back(it->graphic);
    // World hits come last: any screen graphic under the pointer goes before the whole scene.
    raycastWorld(pixels, hits);
}

// Defined here because the scratch type is complete only in this file, and destroying its
// unique_ptr needs the full type.
Ui::~Ui() = default;

Ui::Ui(Runtime& rt) : Service(rt), scratch_(std::make_unique<Scratch>()) {
    // Looked up at each press: the runtime outlives its services, whichever goes first.
    rt.service<Input>().setCoverTest([&rt](Vec2 p) {
        const Ui* ui = rt.findService<Ui>();
        return ui && ui->screenElementAt(p);
    });
}

// Looks at screen canvases only, and stops at the first hit because their order does not matter
// for a yes or no.
bool Ui::screenElementAt(Vec2 pixels) const {
    std::vector<UiDrawItem>& items = scratch_->screen;
    collectAll(false, items);
    for (const UiDrawItem& it : items)
        if (it.takesHits && it.rect.contains(pixels)) return true;
    return false;
}

bool Ui::isPointerOverUI() const {
    raycastInto(runtime().service<Input>().pointer(), scratch_->hits);
    return !scratch_->hits.empty();
}

// Only the front graphic counts. The nearest enabled widget on it or above it is returned even
// when not interactable, so a disabled button does not pass the pointer on to a widget around or
// behind it.
Selectable* Ui::selectableAt(Vec2 pixels) const {
    std::vector<Graphic*>& hits = scratch_->hits;
    raycastInto(pixels, hits);
    if (hits.empty()) return nullptr;
    for (const Object* o = &hits.front()->object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
                return s;
    return nullptr;
}

std::optional<UiRect> Ui::screenRect(const Object& o) const {
    return screenRectOf(o, screen());
}

void Ui::press(Vec2 at) {
    Selectable* s = selectableAt(at);
    // A press on nothing, or on a widget that may not react, also forgets the previous one.
    pressed_.reset(s && s->isInteractable() ? s : nullptr);
    if (Selectable* p = pressed_.get()) p->pointerPress(at);
}

void Ui::release(Vec2 at) {
    Selectable* s = pressed_.get();
    // Cleared before the click, so bindings run with no widget held.
    pressed_.reset();
    // Sliding off before letting go cancels the click, and so does losing interactability during
    // the hold.
    if (s && selectableAt(at) == s && s->isInteractable()) s->pointerClick();
}

Color tintFor(Color base, WidgetLook look) {
    auto toward = [&](float to, float k) {
        return Color(base.r + (to - base.r) * k, base.g + (to - base.g) * k,
                     base.b + (to - base.b) * k, base.a);
    };
    switch (look) {
        case WidgetLook::Highlighted:
            return toward(1, 0.18f);
        case WidgetLook::Pressed:
            return toward(0, 0.35f);
        case WidgetLook::Disabled:
            return Color(base.r, base.g, base.b, base.a * 0.5f);
        case WidgetLook::Normal:
            break;
    }
    return base;
}

// The hit test runs at most once per frame, however many graphics ask for their look. A change
// later in the same frame shows up in the next one.
Selectable* Ui::hovered() const {
    const uint64_t frame = runtime().time().frame;
    if (hoveredFrame_ != frame) {
        hoveredFrame_ = frame;
        Selectable* over = selectableAt(runtime().service<Input>().pointer());
        hovered_.reset(over && over->isInteractable() ? over : nullptr);
    }
    return hovered_.get();
}

// Looks for a widget on the graphic's own object only, so a label on a child keeps its normal
// look. Disabled wins over pressed, and pressed over highlighted.
WidgetLook Ui::lookOf(const Graphic& g) const {
    auto* s = g.object().getComponent<Selectable>();
    if (!s || !s->isActiveAndEnabled()) return WidgetLook::Normal;
    if (!s->isInteractable()) return WidgetLook::Disabled;
    if (pressed_.get() == s) return WidgetLook::Pressed;
    if (hovered() == s) return WidgetLook::Highlighted;
    return WidgetLook::Normal;
}

// Goes from front to back: an interactable widget gives the hand, any other screen graphic hides
// the scene behind it, and only then is the physics scene asked.
PointerShape Ui::pointerShape() const {
    // Checked again because the hovered widget is cached and may have been switched off since.
    if (Selectable* s = hovered(); s && s->isInteractable()) return PointerShape::Hand;
    Vec2 at = runtime().service<Input>().pointer();
    if (screenElementAt(at)) return PointerShape::Arrow;
    Physics* physics = runtime().findService<Physics>();
    auto hit = physics ? physics->pick(at) : std::nullopt;
    if (!hit) return PointerShape::Arrow;
    for (auto& c : hit->object->components())
        if (c->isActiveAndEnabled() && c->type() && c->type()->answersPointer)
            return PointerShape::Hand;
    return PointerShape::Arrow;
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
    // When a release and a new press share a frame and the button is still down, the old press has
    // to end first, or it would release the new widget.
    if (releasedNow) release(at);
    if (pressedNow) {
        press(at);
    } else if (in.pointerHeld()) {
        // Dragging goes to the widget that took the press even when the pointer has left it, which
        // lets a slider follow past its ends.
        if (Selectable* s = pressed_.get(); s && s->isInteractable()) s->pointerDrag(at);
    }
}

}  // namespace engine
