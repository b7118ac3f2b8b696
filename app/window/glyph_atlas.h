#pragma once
// The distance-field glyphs of one face, packed into one single-channel picture on first use.
// The picture grows downwards when full; what is packed never moves.

#include <unordered_map>
#include <vector>

#include "app/window/font_face.h"

namespace refugio::window {

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas, pixels; zero size: nothing to draw
    int xoff = 0, yoff = 0;                   // as SdfGlyph, at kSdfPixelHeight
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(const FontFace& face, int width = 1024, int height = 256,
                        int maxHeight = 4096);

    // Rasterises the glyph the first time. A glyph that no longer fits comes back empty.
    const AtlasGlyph& glyph(int glyphIndex);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Changes whenever the picture changes, so the GPU copy knows to follow.
    unsigned version() const { return version_; }
    const FontFace& face() const { return face_; }

  private:
    bool place(int w, int h, int& x, int& y);

    const FontFace& face_;
    int width_, height_, maxHeight_;
    std::vector<unsigned char> pixels_;
    std::unordered_map<int, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned version_ = 0;
};

}  // namespace refugio::window
