#include "app/window/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/stable_sort.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace refugio::window {

using engine::Vec2;
using engine::Vec3;

float uiPixelScale(const engine::Object& o, Vec2 screen) {
    auto frame = engine::frameOf(o, screen);
    return frame ? std::abs(frame->scale.y) : 1.0f;
}

namespace {
// Corners in the batch's order (bottom-left, bottom-right, top-right, top-left of the
// picture) for a screen rectangle, y down.
void rectCorners(const engine::UiRect& r, Vec3 out[4]) {
    Vec2 lo = r.min, hi = r.max();
    out[0] = {lo.x, hi.y, 0};
    out[1] = {hi.x, hi.y, 0};
    out[2] = {hi.x, lo.y, 0};
    out[3] = {lo.x, lo.y, 0};
}

// One image or text whose rectangle is `size` in box space (origin at its top-left, y down),
// which `toTarget` takes to the batch's space; `unitScale` is box units per canvas unit.
void drawGraphic(RenderContext& ctx, const engine::UiDrawItem& item, Vec2 size,
                 const engine::Mat4& toTarget, float unitScale) {
    engine::Color c = item.graphic->color;
    c.a = item.alpha;
    if (c.a <= 0) return;
    if (auto* image = dynamic_cast<engine::Image*>(item.graphic)) {
        // A widget's own picture shows the pointer over it, pressing it, or that it is off.
        c = engine::tintFor(c, ctx.rt.service<engine::Ui>().lookOf(*image));
        Vec3 corners[4];
        rectCorners({Vec2(0), size}, corners);
        for (Vec3& p : corners) p = Vec3(toTarget * engine::Vec4(p, 1));
        auto& assets = ctx.rt.service<engine::Assets>();
        ctx.batch->quad({ctx.pictures->get(assets, image->sprite)}, corners, {0, 0}, {1, 1},
                        c.vec());
    } else if (auto* text = dynamic_cast<engine::Text*>(item.graphic); text && ctx.text) {
        float fontSize = text->fontSize * unitScale;
        TextBox box{size.x, size.y, text->alignment, true};
        const LaidOutText& laid =
            ctx.text->layoutOf(text, text->text, c, fontSize, text->richText, box);
        ctx.text->draw(laid, toTarget, *ctx.batch);
    }
}
}  // namespace

void drawWorldCanvases(RenderContext& ctx, const engine::Mat4& view,
                       std::vector<engine::UiDrawItem>& items) {
    ctx.rt.service<engine::Ui>().worldDrawList(items);
    auto depth = [&](const engine::UiDrawItem& i) { return -(view * i.world.toWorld[3]).z; };
    // Canvases far to near; a canvas's items share its depth and keep their order.
    engine::stableSortInPlace(items.begin(), items.end(),
                              [&](const engine::UiDrawItem& a, const engine::UiDrawItem& b) {
                                  return depth(a) > depth(b);
                              });
    const Vec3 eye(glm::inverse(view)[3]);
    for (const engine::UiDrawItem& item : items) {
        const engine::WorldUiRect& r = item.world;
        if (!r.canvas->frontFaces(eye)) continue;  // seen from behind
        // Box space runs y down from the rectangle's top-left; canvas units run y up.
        engine::Mat4 toWorld =
            glm::scale(glm::translate(r.toWorld, Vec3(r.min.x, r.max.y, 0)), Vec3(1, -1, 1));
        drawGraphic(ctx, item, r.max - r.min, toWorld, uiPixelScale(item.graphic->object(), {}));
    }
}

void UiPass::draw(int width, int height) {
    engine::Runtime& rt = ctx_.rt;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SpriteBatch& batch = *ctx_.batch;
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    batch.begin(glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f));

    rt.service<engine::Ui>().drawList(items_);
    for (const engine::UiDrawItem& item : items_)
        drawGraphic(ctx_, item, item.rect.size,
                    glm::translate(engine::Mat4(1), Vec3(item.rect.min, 0)),
                    uiPixelScale(item.graphic->object(), {w, h}));
    batch.flush();
    drawFade(width, height);
    glDisable(GL_BLEND);
    // The UI comes after the scene: every text of this frame has been laid out by now.
    if (ctx_.text) ctx_.text->forgetUnused();
}

void UiPass::drawFade(int width, int height) {
    auto* fade = ctx_.rt.findService<engine::SceneFade>();
    if (!fade) return;
    engine::Color c = fade->overlayColor();
    if (c.a <= 0) return;
    Vec3 corners[4];
    rectCorners({Vec2(0), Vec2(width, height)}, corners);
    ctx_.batch->quad({}, corners, {0, 0}, {1, 1}, c.vec());
    ctx_.batch->flush();
}

}  // namespace refugio::window
