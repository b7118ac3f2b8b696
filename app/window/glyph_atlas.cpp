/*
 * Packs distance-field glyphs into one picture, left to right along shelves, each as tall as its
 * tallest glyph. A lookup tries the cache first; on a miss the face makes a bitmap, a spot is
 * found for it, its rows are copied in and the version goes up.
 */
#include "app/window/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace refugio::window {

namespace {
constexpr int kGap = 1;  // keeps linear filtering from reading a neighbour
}

GlyphAtlas::GlyphAtlas(const FontFace& face, int width, int height, int maxHeight)
    : face_(face),
      width_(width),
      height_(height),
      maxHeight_(std::max(maxHeight, height)),
      pixels_(static_cast<size_t>(width) * height, 0) {}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + kGap > width_) return false;
    if (shelfX_ + w + kGap > width_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Only the height grows, so the row stride stays the same and resizing just adds zeroed rows
    // below. From 256 with a maximum of 3000 it stops at 2048, since 4096 would pass the limit.
    while (shelfY_ + h + kGap > height_) {
        if (height_ * 2 > maxHeight_) return false;
        height_ *= 2;
        pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h + kGap);
    return true;
}

const AtlasGlyph& GlyphAtlas::glyph(int glyphIndex) {
    auto found = glyphs_.find(glyphIndex);
    if (found != glyphs_.end()) return found->second;
    AtlasGlyph g;
    SdfGlyph bitmap = face_.sdf(glyphIndex);
    if (bitmap.width > 0 && bitmap.height > 0 && place(bitmap.width, bitmap.height, g.x, g.y)) {
        g.width = bitmap.width;
        g.height = bitmap.height;
        g.xoff = bitmap.xoff;
        g.yoff = bitmap.yoff;
        for (int row = 0; row < g.height; ++row)
            std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * width_ + g.x],
                        &bitmap.pixels[static_cast<size_t>(row) * g.width], g.width);
        ++version_;
    }
    // Empty results are cached too, so a blank or unplaced glyph is not rasterised again.
    // References into an unordered_map survive later insertions.
    return glyphs_.emplace(glyphIndex, g).first->second;
}

}  // namespace refugio::window
