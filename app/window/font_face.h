#pragma once
// One font file, read with stb_truetype: metrics for layout and distance-field glyph bitmaps
// for the atlas. No GL here, so layout can be tested without a window.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace refugio::window {

// Glyphs are rasterised once, as signed distance fields at this letter height, and scaled
// to every size they are drawn at.
inline constexpr float kSdfPixelHeight = 40;
inline constexpr int kSdfPadding = 5;
inline constexpr unsigned char kSdfOnEdge = 128;

struct SdfGlyph {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;  // from the pen on the baseline to the bitmap's top-left, y down
    std::vector<unsigned char> pixels;  // width * height, 0 = far outside, kSdfOnEdge = edge
};

class FontFace {
  public:
    // Null, with a reason, when the file cannot be read or is not a font.
    static std::unique_ptr<FontFace> load(const std::filesystem::path& file, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Glyph index of a code point; 0 (the font's "missing" box) when the font lacks it.
    int glyphIndex(char32_t codepoint) const;
    // Font units to pixels for a letter height (ascent to descent) of `pixels`.
    float scaleFor(float pixels) const;
    // In font units: ascent above the baseline (positive), descent (negative), line gap.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float advance(int glyph) const;                 // font units
    float kerning(int glyph, int nextGlyph) const;  // font units
    SdfGlyph sdf(int glyph) const;                  // at kSdfPixelHeight
    const std::filesystem::path& file() const { return file_; }

  private:
    FontFace() = default;
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> data_;
    std::filesystem::path file_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace refugio::window
