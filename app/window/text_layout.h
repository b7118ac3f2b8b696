#pragma once
// Lays out styled runs in a box: lines broken at spaces (or inside a word too long for the
// box), aligned as the text asks. Pure arithmetic on font metrics, so it is testable without
// a window.

#include <vector>

#include "app/window/font_face.h"
#include "app/window/rich_text.h"
#include "engine/ui/graphic.h"

namespace refugio::window {

struct FontSet {
    const FontFace* regular = nullptr;
    const FontFace* bold = nullptr;  // null: bold runs use the regular face, thickened
    const FontFace& face(bool wantBold) const { return wantBold && bold ? *bold : *regular; }
};

struct TextBox {
    // Zero width or height: the text is aligned about that edge (0) instead of within a box.
    float width = 0, height = 0;
    engine::TextAlign align = engine::TextAlign::UpperLeft;
    bool wrap = true;
};

struct PlacedGlyph {
    int glyph = 0;
    bool bold = false;
    bool italic = false;
    float x = 0, y = 0;  // pen on the baseline; box space, origin at the top-left, y down
    float size = 0;      // letter height
    engine::Color color;
    char32_t codepoint = 0;
};

struct LaidOutText {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
    int lines = 0;
    float width = 0, height = 0;  // of the widest line and of all lines
};

// Line height for a letter height: ascent to descent plus the font's line gap.
float lineHeight(const FontFace& face, float size);
LaidOutText layoutText(const std::vector<TextRun>& runs, const FontSet& fonts, const TextBox& box);

}  // namespace refugio::window
