#pragma once
// What the passes of a frame share: the GL programs, the plain white texture, the sprite
// batch, pictures, text, and the quality in force.

#include <memory>

#include "app/window/lit_programs.h"
#include "app/window/picture_cache.h"
#include "app/window/render_quality.h"
#include "app/window/shader_program.h"
#include "app/window/sprite_batch.h"
#include "app/window/text_painter.h"
#include "app/window/texture.h"

namespace engine {
class Runtime;
}

namespace refugio::window {

struct RenderContext {
    engine::Runtime& rt;
    std::unique_ptr<LitPrograms> lit;      // made as surfaces need them
    std::unique_ptr<ShaderProgram> depth;  // the shadow map's
    std::unique_ptr<ShaderProgram> sprite;
    Texture white;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<PictureCache> pictures;
    std::unique_ptr<TextPainter> text;  // null when no font could be read: texts are not drawn
    RenderQuality quality;

    const Texture& orWhite(const Texture* t) const { return t ? *t : white; }
};

}  // namespace refugio::window
