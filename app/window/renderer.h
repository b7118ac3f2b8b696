#pragma once
// Draws what the runtime holds after a frame: the scene through the main camera, the UI over
// it and the fade over everything, into an off-screen target that the window shows and
// screenshots read. Needs a current OpenGL 3.3 core context.

#include <memory>
#include <string>

#include "app/window/font_files.h"
#include "app/window/image_file.h"
#include "app/window/render_context.h"
#include "app/window/render_target.h"
#include "app/window/scene_pass.h"
#include "app/window/ui_pass.h"

namespace refugio::window {

class Renderer {
  public:
    // Null, with the reason, when the shaders do not build (no usable OpenGL 3.3). A missing
    // font is not fatal: it is logged and texts are left out.
    static std::unique_ptr<Renderer> create(engine::Runtime& rt, const FontChoice& fonts,
                                            std::string& error);

    // One frame of `width` x `height` pixels, shown on a window framebuffer of that size.
    void draw(int width, int height);
    // The frame drawn last, top row first.
    RgbaImage capture() const { return target_.read(); }
    const RenderQuality& quality() const { return ctx_.quality; }
    size_t particleCount() const { return scene_.particleCount(); }
    // The first frame drawn without multisampling (on by default): under a software renderer a
    // multisampled target's first clear and resolve take longer than the frame itself, and one
    // frame's edges are not seen. The quality's sampling starts with the second frame.
    void setPlainFirstFrame(bool on) { plainFirstFrame_ = on; }
    // Samples per pixel of the frame drawn last (0: none).
    int samplesDrawn() const { return target_.samples(); }
    // The lit programs the scene is drawn with.
    LitPrograms& litPrograms() { return *ctx_.lit; }

  private:
    explicit Renderer(engine::Runtime& rt);
    void followQuality();

    RenderContext ctx_;
    RenderTarget target_;
    ScenePass scene_{ctx_};
    UiPass ui_{ctx_};
    bool plainFirstFrame_ = true;
    bool drawnOnce_ = false;
};

}  // namespace refugio::window
