#pragma once
// Draws laid-out text from the distance-field atlases of the regular and bold faces. The
// same glyphs serve UI texts in pixels and 3D texts in world units.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/window/font_files.h"
#include "app/window/glyph_atlas.h"
#include "app/window/sprite_batch.h"
#include "app/window/text_layout.h"

namespace refugio::window {

class TextPainter {
  public:
    // Null, with the reason, when no regular face can be found or read.
    static std::unique_ptr<TextPainter> create(const FontChoice& choice, std::string& error);

    const FontSet& fonts() const { return fonts_; }
    LaidOutText layout(std::string_view text, engine::Color color, float size, bool rich,
                       const TextBox& box) const;
    // The layout of one text of the scene or the UI (`owner` tells them apart), kept while its
    // text, colour, size and box stay as they were: a steady text is laid out once.
    const LaidOutText& layoutOf(const void* owner, std::string_view text, engine::Color color,
                                float size, bool rich, const TextBox& box);
    // Forgets the layouts not asked for since the last call: texts gone or no longer drawn.
    void forgetUnused();
    // Queues the glyphs; `toTarget` takes box space (x right, y down) to the batch's space.
    void draw(const LaidOutText& text, const engine::Mat4& toTarget, SpriteBatch& batch);

  private:
    TextPainter() = default;
    struct Face {
        std::unique_ptr<FontFace> font;
        std::unique_ptr<GlyphAtlas> atlas;
        Texture texture;
        unsigned uploaded = ~0u;
    };
    void upload(Face& f, SpriteBatch& batch);
    Face regular_, bold_;
    FontSet fonts_;
    // A fade changes only the opacity, which multiplies every glyph's own: the layout is kept
    // at full opacity and only the shown copy's alphas follow.
    struct Kept {
        std::string text;
        engine::Color opaque;  // the text's colour at full opacity
        float size = 0;
        bool rich = false;
        TextBox box;
        LaidOutText full, shown;
        float shownAlpha = 1;
        bool used = true;
    };
    std::unordered_map<const void*, Kept> kept_;
};

}  // namespace refugio::window
