/*
 * Reads a font file whole into memory and answers questions about its glyphs through stb_truetype.
 * Loading yields either a ready face or null with an error; the other methods then work on glyph
 * indices, so a codepoint goes through glyphIndex first. Metrics come back in unscaled font units,
 * to be multiplied by scaleFor, while sdf renders at one fixed pixel height.
 */
#include "app/window/font_face.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace refugio::window {

struct FontFace::Info {
    stbtt_fontinfo font{};
};

std::unique_ptr<FontFace> FontFace::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read font " + file.string();
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face->file_ = file;
    // stb_truetype keeps a pointer into data_ rather than a copy, so the bytes must stay unchanged
    // for as long as info_ is used.
    face->info_ = std::make_unique<Info>();
    const unsigned char* bytes = face->data_.data();
    // The library is given no length, so a file too short for a header is refused before it reads
    // the bytes.
    int offset = face->data_.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info_->font, bytes, offset)) {
        error = "not a font: " + file.string();
        return nullptr;
    }
    int a, d, g;
    stbtt_GetFontVMetrics(&face->info_->font, &a, &d, &g);
    face->ascent_ = static_cast<float>(a);
    face->descent_ = static_cast<float>(d);
    face->lineGap_ = static_cast<float>(g);
    return face;
}

// Defined here, where Info is complete, as destroying its unique_ptr requires.
FontFace::~FontFace() = default;

// Gives 0, the font's missing-glyph index, for a codepoint the font lacks.
int FontFace::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float FontFace::scaleFor(float pixels) const {
    return stbtt_ScaleForPixelHeight(&info_->font, pixels);
}

float FontFace::advance(int glyph) const {
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &adv, &lsb);
    return static_cast<float>(adv);
}

float FontFace::kerning(int glyph, int nextGlyph) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, glyph, nextGlyph));
}

SdfGlyph FontFace::sdf(int glyph) const {
    SdfGlyph g;
    float scale = scaleFor(kSdfPixelHeight);
    // Distance falls from the edge value to 0 over the padding, so the shader can read the
    // field up to kSdfPadding pixels outside the outline (bold, soft edges).
    float perPixel = static_cast<float>(kSdfOnEdge) / kSdfPadding;
    unsigned char* bits = stbtt_GetGlyphSDF(&info_->font, scale, glyph, kSdfPadding, kSdfOnEdge,
                                            perPixel, &g.width, &g.height, &g.xoff, &g.yoff);
    if (!bits) return SdfGlyph{};  // a blank glyph (space)
    // The bitmap belongs to stb_truetype's allocator, so it is copied, one byte a pixel, before
    // being freed.
    g.pixels.assign(bits, bits + static_cast<size_t>(g.width) * g.height);
    stbtt_FreeSDF(bits, nullptr);
    return g;
}

}  // namespace refugio::window
