#pragma once
// The on-screen UI over the scene, in the UI service's draw order, then the scene-fade colour
// over everything. World canvases are drawn by the scene pass, through drawWorldCanvases().

#include <vector>

#include "app/window/render_context.h"
#include "engine/ui/ui.h"

namespace refugio::window {

class UiPass {
  public:
    explicit UiPass(RenderContext& ctx) : ctx_(ctx) {}
    void draw(int width, int height);

  private:
    void drawFade(int width, int height);
    RenderContext& ctx_;
    std::vector<engine::UiDrawItem> items_;  // kept: its room serves every frame
};

// Pixels per canvas unit where `o` lies (its canvas's scale times the UI scales above it),
// vertically; 1 outside a canvas. Text sizes are in canvas units. On a world canvas: root
// canvas units per local unit.
float uiPixelScale(const engine::Object& o, engine::Vec2 screen);

// The world canvases' images and texts into the context's batch, begun with the scene's
// view-projection: canvases far to near along `view`, each in its draw order. Depth and blend
// state are the caller's. `items` is the caller's room for the list, kept between frames.
void drawWorldCanvases(RenderContext& ctx, const engine::Mat4& view,
                       std::vector<engine::UiDrawItem>& items);

}  // namespace refugio::window
