#pragma once
// The UI service: lays the canvases out on the screen and in the room, answers the UI hit
// test, and turns pointer presses into clicks on buttons and toggles and drags on sliders.
//
// Draw order: canvases by sort order (equal ones in scene order, the persistent scene's
// last), inside a canvas the hierarchy order, parents below their children and later siblings
// on top. The hit test takes the graphics that are raycast targets, enabled on active objects
// in an enabled canvas, and not below a canvas group that lets rays through; the topmost is
// first. Opacity does not matter: a fully transparent image still takes hits.
//
// Clicks are the desktop kind: the press must start on a widget and the release end on the
// same widget (press and release may fall in one frame). A press goes to the nearest widget
// at or above the topmost hit graphic; a widget that is not interactable takes it and does
// nothing. The UI never keeps a press from reaching the scene's collision volumes: it works
// after the scene's picking in the input stage, so a volume that asks the hit test sees the
// UI as it stood before this frame's click.
//
// World canvases: a pointer meets one where the ray from the main camera through the pointer
// crosses the canvas's plane in front of the camera, unless a collision volume (outside the
// canvas's own objects) lies nearer along that ray. Screen canvases are above everything in
// the room; world ones come after them in the hit list, nearest first.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/service.h"
#include "engine/core/tracked.h"
#include "engine/physics/ray.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

// How a widget shows the pointer's dealings with it, and the colour of its own graphic then:
// lighter under the pointer, darker while pressed, faded while it cannot be used.
enum class WidgetLook { Normal, Highlighted, Pressed, Disabled };
Color tintFor(Color base, WidgetLook look);

// The pointer's shape: a hand over anything that answers a click.
enum class PointerShape { Arrow, Hand };

struct UiDrawItem {
    Graphic* graphic = nullptr;
    UiRect rect;             // on a screen canvas, in pixels
    float alpha = 1;         // the graphic's own alpha times its canvas groups'
    bool takesHits = false;  // a raycast target that no group lets rays through
    WorldUiRect world;       // on a world canvas (world.canvas set), in canvas units
};

class Ui : public Service {
  public:
    explicit Ui(Runtime& rt);
    ~Ui() override;
    int order() const override { return 50; }

    // Every graphic of the screen canvases, back to front, on the current screen.
    std::vector<UiDrawItem> drawList() const;
    // Every graphic of the world canvases, canvases in sort order, each canvas back to front.
    std::vector<UiDrawItem> worldDrawList() const;
    // The same into `out`, which is emptied first and keeps its room: a caller that asks every
    // frame allocates nothing once the UI is steady.
    void drawList(std::vector<UiDrawItem>& out) const { collectAll(false, out); }
    void worldDrawList(std::vector<UiDrawItem>& out) const { collectAll(true, out); }
    // The graphics under `pixels` that take hits, topmost first.
    std::vector<Graphic*> raycastAll(Vec2 pixels) const;
    // Some UI element lies under the pointer.
    bool isPointerOverUI() const;
    // An element of a screen canvas that takes hits lies at `pixels`: it covers the room.
    bool screenElementAt(Vec2 pixels) const;
    // The widget that would take a press at `pixels` (interactable or not), or null.
    Selectable* selectableAt(Vec2 pixels) const;
    // The on-screen rectangle of an object in a screen canvas.
    std::optional<UiRect> screenRect(const Object& o) const;
    // Where the pointer's ray from the main camera meets a world canvas, in canvas units;
    // nullopt when it misses the plane or the plane is behind the camera. Nothing in front
    // counts: a drag that started on the canvas goes on whatever passes before it.
    std::optional<Vec2> canvasPointAt(const Canvas& c, Vec2 pixels) const;
    // The widget the held pointer went down on.
    Selectable* pressed() const { return pressed_.get(); }
    // The interactable widget under the pointer, or null. Found when first asked in a frame
    // (only the window's drawing and pointer ask), so a headless frame does no hit test for it.
    Selectable* hovered() const;
    // How the widget on the graphic's own object looks now (Normal when there is none).
    WidgetLook lookOf(const Graphic& g) const;
    // A hand over a widget that can be used or over a thing of the room that answers the
    // pointer (no on-screen element covering it), else an arrow.
    PointerShape pointerShape() const;

    void onStage(Stage s) override;

  private:
    struct WorldHit;
    Vec2 screen() const;
    void collectAll(bool world, std::vector<UiDrawItem>& out) const;
    void raycastInto(Vec2 pixels, std::vector<Graphic*>& hits) const;
    std::optional<WorldHit> hitCanvas(const Canvas& c, const Ray& ray, float far,
                                      bool occlusion = true) const;
    void raycastWorld(Vec2 pixels, std::vector<Graphic*>& hits) const;
    void press(Vec2 at);
    void release(Vec2 at);
    Ref<Selectable> pressed_;
    mutable Ref<Selectable> hovered_;
    mutable std::optional<uint64_t> hoveredFrame_;  // the frame hovered_ was found in
    // Room kept between the hit tests of every frame (none of them runs game code, so none
    // runs inside another that uses the same list).
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
