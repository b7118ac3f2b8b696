#pragma once
// The on-screen UI over the scene, in the UI service's draw order, then the scene-fade colour
// over everything.

#include "app/window/render_context.h"

namespace refugio::window {

class UiPass {
  public:
    explicit UiPass(RenderContext& ctx) : ctx_(ctx) {}
    void draw(int width, int height);

  private:
    void drawFade(int width, int height);
    RenderContext& ctx_;
};

// Pixels per canvas unit where `o` lies (its canvas's scale times the UI scales above it),
// vertically; 1 outside a canvas. Text sizes are in canvas units.
float uiPixelScale(const engine::Object& o, engine::Vec2 screen);

}  // namespace refugio::window
