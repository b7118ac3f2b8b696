#pragma once
// Gathers flat triangles that share a texture and a mode, and draws them in as few calls as
// the order allows.

#include <memory>
#include <vector>

#include "app/window/gpu_mesh.h"
#include "app/window/shader_program.h"
#include "app/window/shaders.h"
#include "app/window/texture.h"

namespace refugio::window {

struct SpriteStyle {
    const Texture* texture = nullptr;  // null: plain white
    shaders::SpriteMode mode = shaders::kTextured;
    float edge = 0.5f;  // distance-field outline
    bool operator==(const SpriteStyle&) const = default;
};

class SpriteBatch {
  public:
    SpriteBatch(ShaderProgram& shader, const Texture& white);

    void begin(const engine::Mat4& viewProj);
    // A quad from four corners (bottom-left, bottom-right, top-right, top-left in texture
    // terms) and the texture rectangle they map to.
    void quad(const SpriteStyle& style, const engine::Vec3 corners[4], engine::Vec2 uvMin,
              engine::Vec2 uvMax, engine::Vec4 color);
    void triangles(const SpriteStyle& style, const std::vector<engine::Vec3>& positions,
                   engine::Vec4 color);
    void flush();

  private:
    void use(const SpriteStyle& style);
    ShaderProgram& shader_;
    const Texture& white_;
    StreamBuffer buffer_;
    SpriteStyle style_;
    std::vector<SpriteVertex> vertices_;
};

}  // namespace refugio::window
