#pragma once
// A runtime with a screen and a canvas, and helpers that place UI elements on it.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace ui_test {

struct Place {
    engine::Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    engine::Vec2 position{0}, size{100, 100};
};

class UiScene : public ::testing::Test {
  public:
    UiScene() { input.setScreenSize({800, 600}); }

    // Builds a scene whose root "Canvas" has an 800x600 reference resolution.
    void build(const std::function<void(engine::Object& canvas)>& fill) {
        rt.loadSceneNow("T", [&](engine::Scene& s) {
            engine::Object& c = rt.createObject("Canvas", nullptr, &s);
            canvas = &c.addComponent<engine::Canvas>();
            canvas->referenceResolution = {800, 600};
            fill(c);
        });
    }
    engine::Object& element(const char* name, engine::Object& parent, const Place& p = {}) {
        engine::Object& o = rt.createObject(name, &parent);
        auto& r = o.addComponent<engine::RectTransform>();
        r.anchorMin = p.anchorMin;
        r.anchorMax = p.anchorMax;
        r.pivot = p.pivot;
        r.sizeDelta = p.size;
        o.setLocalPosition({p.position.x, p.position.y, 0});
        return o;
    }
    engine::Image& image(const char* name, engine::Object& parent, const Place& p = {}) {
        return element(name, parent, p).addComponent<engine::Image>();
    }
    // A press and a release at `at`, in one frame.
    void clickAt(engine::Vec2 at) {
        input.setPointer(at);
        input.pointerDown();
        input.pointerUp();
        rt.frame(1 / 60.f);
    }
    engine::Vec2 centreOf(const engine::Object& o) { return ui.screenRect(o).value().center(); }

    engine::Runtime rt;
    engine::Input& input = rt.service<engine::Input>();
    engine::Ui& ui = rt.service<engine::Ui>();
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
