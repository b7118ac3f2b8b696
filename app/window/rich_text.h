#pragma once
// The markup texts carry: <color=#rrggbb> (also #rgb, #rrggbbaa and a few colour words),
// <b>, <i> and <size=N>, each closed by its </tag>. What is not well-formed markup shows as
// written, so a stray "<" in a designer's text is never lost.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace refugio::window {

struct TextRun {
    std::u32string text;
    engine::Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;  // letter height in the caller's units
};

// The text split into runs of one style. `base` is the text's own colour: its alpha is the
// text's opacity and applies to coloured runs too. Without `rich` the text is taken literally.
std::vector<TextRun> parseRichText(std::string_view text, engine::Color base, float size,
                                   bool rich = true);

// "#rgb", "#rrggbb", "#rrggbbaa" or a colour word ("red", "white", ...).
bool parseMarkupColor(std::string_view value, engine::Color& out);

}  // namespace refugio::window
