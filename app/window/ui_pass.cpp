#include "app/window/ui_pass.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace refugio::window {

using engine::Vec2;
using engine::Vec3;

float uiPixelScale(const engine::Object& o, Vec2 screen) {
    engine::Canvas* canvas = engine::rootCanvas(o);
    if (!canvas) return 1;
    std::vector<const engine::Object*> chain;
    for (const engine::Object* p = &o; p && p != &canvas->object(); p = p->parent())
        chain.push_back(p);
    engine::UiFrame frame = engine::canvasFrame(*canvas, screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = engine::childFrame(frame, **it);
    return std::abs(frame.scale.y);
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
}  // namespace

void UiPass::draw(int width, int height) {
    engine::Runtime& rt = ctx_.rt;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SpriteBatch& batch = *ctx_.batch;
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    batch.begin(glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f));

    auto& assets = rt.service<engine::Assets>();
    for (const engine::UiDrawItem& item : rt.service<engine::Ui>().drawList()) {
        engine::Color c = item.graphic->color;
        c.a = item.alpha;
        if (c.a <= 0) continue;
        if (auto* image = dynamic_cast<engine::Image*>(item.graphic)) {
            Vec3 corners[4];
            rectCorners(item.rect, corners);
            batch.quad({ctx_.pictures->get(assets, image->sprite)}, corners, {0, 0}, {1, 1},
                       c.vec());
        } else if (auto* text = dynamic_cast<engine::Text*>(item.graphic); text && ctx_.text) {
            float size = text->fontSize * uiPixelScale(text->object(), {w, h});
            TextBox box{item.rect.size.x, item.rect.size.y, text->alignment, true};
            LaidOutText laid = ctx_.text->layout(text->text, c, size, text->richText, box);
            ctx_.text->draw(laid, glm::translate(engine::Mat4(1), Vec3(item.rect.min, 0)), batch);
        }
    }
    batch.flush();
    drawFade(width, height);
    glDisable(GL_BLEND);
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
