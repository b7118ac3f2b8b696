/*
 * Queues vertices for as long as the style stays the same and draws them when it changes, so
 * drawing order is kept. The caller must flush() after the last shape, and a style's texture must
 * live until then.
 */
#include "app/window/sprite_batch.h"

namespace refugio::window {

SpriteBatch::SpriteBatch(ShaderProgram& shader, const Texture& white)
    : shader_(shader), white_(white) {}

void SpriteBatch::begin(const engine::Mat4& viewProj) {
    // What is queued was meant for the previous matrix.
    flush();
    shader_.use();
    shader_.set("uViewProj", viewProj);
    shader_.set("uTex", 0);
}

void SpriteBatch::use(const SpriteStyle& style) {
    if (!(style == style_)) {
        flush();
        style_ = style;
    }
}

void SpriteBatch::quad(const SpriteStyle& style, const engine::Vec3 c[4], engine::Vec2 a,
                       engine::Vec2 b, engine::Vec4 color) {
    use(style);
    SpriteVertex v0{c[0], {a.x, a.y}, color}, v1{c[1], {b.x, a.y}, color};
    SpriteVertex v2{c[2], {b.x, b.y}, color}, v3{c[3], {a.x, b.y}, color};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
}

void SpriteBatch::triangles(const SpriteStyle& style, const std::vector<engine::Vec3>& positions,
                            engine::Vec4 color) {
    use(style);
    // The middle of the texture, where a round dot is fully solid.
    for (const auto& p : positions) vertices_.push_back({p, {0.5f, 0.5f}, color});
}

void SpriteBatch::flush() {
    if (vertices_.empty()) return;
    shader_.use();
    shader_.set("uMode", static_cast<int>(style_.mode));
    shader_.set("uEdge", style_.edge);
    (style_.texture ? *style_.texture : white_).bind(0);
    buffer_.drawTriangles(vertices_);
    vertices_.clear();
}

}  // namespace refugio::window
