/*
 * Builds the resources that the passes share and takes each frame through them. create() fills the
 * context step by step and gives up only when the depth or sprite program fails to build. draw()
 * then brings the quality up to date, sizes the target, draws the scene and the UI over it, and
 * resolves before presenting.
 */
#include "app/window/renderer.h"

#include "app/window/shaders.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace refugio::window {

namespace {
// What shows where no scene is drawn (no camera yet) and behind the scene.
const engine::Vec4 kBackground(0.04f, 0.04f, 0.05f, 1);
}  // namespace

Renderer::Renderer(engine::Runtime& rt)
    : ctx_{rt, nullptr, nullptr, nullptr, {}, nullptr, nullptr, nullptr, {}} {}

std::unique_ptr<Renderer> Renderer::create(engine::Runtime& rt, const FontChoice& fonts,
                                           std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(rt));
    RenderContext& c = r->ctx_;
    c.lit = std::make_unique<LitPrograms>();
    c.depth = ShaderProgram::build(shaders::kDepthVertex, shaders::kDepthFragment, error);
    if (!c.depth) return nullptr;
    c.sprite = ShaderProgram::build(shaders::kSpriteVertex, shaders::kSpriteFragment, error);
    if (!c.sprite) return nullptr;
    RgbaImage white{1, 1, {255, 255, 255, 255}};
    c.white = Texture::fromImage(white, {false, 1});
    // The white texture has to be made before this, as the batch is constructed with it.
    c.batch = std::make_unique<SpriteBatch>(*c.sprite, c.white);
    // The log callback captures the runtime by reference, as the context does, so the runtime must
    // outlive the renderer.
    c.pictures =
        std::make_unique<PictureCache>([&rt](const std::string& line) { rt.log().write(line); });
    std::string fontError;
    c.text = TextPainter::create(fonts, fontError);
    if (!c.text) rt.log().write("Texts not drawn: " + fontError);
    c.quality = renderQualityFor(rt.service<engine::Device>().qualityLevel());
    c.pictures->setFiltering(c.quality.filtering);
    return r;
}

void Renderer::followQuality() {
    RenderQuality q = renderQualityFor(ctx_.rt.service<engine::Device>().qualityLevel());
    // Setting the filtering goes through every loaded texture, so it is done only when some
    // setting differs. A new sample count takes effect through ensure() in draw().
    if (q == ctx_.quality) return;
    ctx_.quality = q;
    ctx_.pictures->setFiltering(q.filtering);
}

void Renderer::draw(int width, int height) {
    followQuality();
    // At a quality of 4 samples the first call asks for 0 and the second for 4, which rebuilds the
    // target once.
    target_.ensure(width, height, !drawnOnce_ && plainFirstFrame_ ? 0 : ctx_.quality.samples);
    drawnOnce_ = true;
    target_.bindForDrawing();
    glClearColor(kBackground.x, kBackground.y, kBackground.z, kBackground.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The passes get the target's size, which ensure() keeps at 1 or more even if the arguments
    // are 0.
    scene_.draw(target_.width(), target_.height());
    ui_.draw(target_.width(), target_.height());
    target_.resolve();
    target_.present(width, height);
}

}  // namespace refugio::window
