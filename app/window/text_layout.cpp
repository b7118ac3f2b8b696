/*
 * Turns styled runs into placed glyphs in four passes: measure each character, add kerning, break
 * into lines, then align and place. Items from all runs sit in one flat list, and a line is just a
 * range of indices into it, so a line can span several runs. Vertical metrics come from the
 * regular face even for bold letters, which keeps baselines level.
 */
#include "app/window/text_layout.h"

#include <algorithm>

namespace refugio::window {

namespace {

struct Item {
    char32_t cp;
    size_t run;
    int glyph;
    float advance;  // pixels, kerning with the next item included
};

struct Line {
    size_t begin, end;  // items
    float width = 0;    // without trailing spaces
    float size = 0;     // largest letter height on it
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0;
}

float alignedStart(float box, float extent, int where) {
    // where: 0 start, 1 middle, 2 end
    return where == 0 ? 0 : where == 1 ? (box - extent) * 0.5f : box - extent;
}

}  // namespace

float lineHeight(const FontFace& face, float size) {
    return (face.ascent() - face.descent() + face.lineGap()) * face.scaleFor(size);
}

LaidOutText layoutText(const std::vector<TextRun>& runs, const FontSet& fonts, const TextBox& box) {
    LaidOutText out;
    if (!fonts.regular) return out;

    std::vector<Item> items;
    for (size_t r = 0; r < runs.size(); ++r)
        for (char32_t c : runs[r].text) {
            if (c == U'\r') continue;
            const FontFace& f = fonts.face(runs[r].bold);
            // Tabs and no-break spaces borrow the plain space's glyph, and so its width.
            int g = c == U'\n' ? 0 : f.glyphIndex(isSpace(c) ? U' ' : c);
            float adv = c == U'\n' ? 0 : f.advance(g) * f.scaleFor(runs[r].size);
            items.push_back({c, r, g, adv});
        }
    // Kerning only between letters of the same face and size.
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        const TextRun& a = runs[items[i].run];
        const TextRun& b = runs[items[i + 1].run];
        if (a.bold == b.bold && a.size == b.size && items[i].cp != U'\n' &&
            items[i + 1].cp != U'\n') {
            const FontFace& f = fonts.face(a.bold);
            // Added to the left letter's advance, so wrapping and placing both include it without
            // a special case.
            items[i].advance += f.kerning(items[i].glyph, items[i + 1].glyph) * f.scaleFor(a.size);
        }
    }

    std::vector<Line> lines;
    auto emit = [&](size_t begin, size_t end) { lines.push_back({begin, end}); };
    bool wrap = box.wrap && box.width > 0;
    size_t lineStart = 0;
    float x = 0;
    long lastSpace = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == U'\n') {
            emit(lineStart, i);
            lineStart = i + 1, x = 0, lastSpace = -1;
            continue;
        }
        // Spaces may hang over the edge and never start a break. The i > lineStart test gives each
        // line at least one item, however narrow the box. In a box 100 wide, x = 90 and an advance
        // of 15 make 105, so the line breaks.
        if (wrap && !isSpace(it.cp) && i > lineStart && x + it.advance > box.width) {
            if (lastSpace >= static_cast<long>(lineStart)) {
                // The space at the break belongs to neither line: for "ab cd" the lines are items
                // 0 to 1 and 3 to 4.
                emit(lineStart, static_cast<size_t>(lastSpace));
                lineStart = static_cast<size_t>(lastSpace) + 1;
            } else {
                emit(lineStart, i);
                lineStart = i;
            }
            x = 0;
            // Letters after that space have already been passed, so their widths are counted again
            // for the new line.
            for (size_t k = lineStart; k < i; ++k) x += items[k].advance;
            lastSpace = -1;
        }
        if (isSpace(it.cp)) lastSpace = static_cast<long>(i);
        x += it.advance;
    }
    emit(lineStart, items.size());
    // The emit above adds a line even when there is no text. A text ending in a line break does
    // keep its empty last line.
    if (items.empty()) lines.clear();

    float baseSize = runs.empty() ? 0 : runs.front().size;
    float total = 0;
    for (Line& l : lines) {
        float w = 0, visible = 0;
        l.size = 0;
        for (size_t k = l.begin; k < l.end; ++k) {
            w += items[k].advance;
            // Width stops at the last visible letter, so trailing spaces do not push centred or
            // right-aligned text aside.
            if (!isSpace(items[k].cp)) visible = w;
            l.size = std::max(l.size, runs[items[k].run].size);
        }
        if (l.size == 0) l.size = baseSize;  // an empty line keeps the text's own height
        l.width = visible;
        total += lineHeight(*fonts.regular, l.size);
        out.width = std::max(out.width, l.width);
    }
    out.lines = static_cast<int>(lines.size());
    out.height = total;

    int a = static_cast<int>(box.align);
    // Alignment counts along rows of three: value 5 gives 2 across (end) and 1 down (middle).
    int horizontal = a % 3, vertical = a / 3;
    float y = alignedStart(box.height, total, vertical);
    const FontFace& metrics = *fonts.regular;
    for (const Line& l : lines) {
        float baseline = y + metrics.ascent() * metrics.scaleFor(l.size);
        float pen = alignedStart(box.width, l.width, horizontal);
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            const TextRun& run = runs[it.run];
            if (!isSpace(it.cp))
                out.glyphs.push_back(
                    {it.glyph, run.bold, run.italic, pen, baseline, run.size, run.color, it.cp});
            pen += it.advance;
        }
        y += lineHeight(metrics, l.size);
    }
    return out;
}

}  // namespace refugio::window
