/*
 * Loads the fonts, keeps finished layouts per owner and draws text as distance-field quads through
 * a SpriteBatch. layoutOf() lays text out again only when something other than its alpha changes,
 * and forgetUnused() drops owners not asked for since its last call. draw() fills the glyph
 * atlases, uploads those that changed, and only then queues quads.
 */
#include "app/window/text_painter.h"

namespace refugio::window {

namespace {
// The shader reads texture values as 0 to 1, so the byte value is scaled to match.
constexpr float kEdge = kSdfOnEdge / 255.0f;
// A bold run without a bold face: the outline drawn a little outside the regular one.
constexpr float kFakeBoldEdge = kEdge - 0.09f;
// A point 20 above the baseline moves 4 to the right; one below it moves left.
constexpr float kItalicSlant = 0.2f;
}  // namespace

std::unique_ptr<TextPainter> TextPainter::create(const FontChoice& choice, std::string& error) {
    auto files = findFontFiles(choice);
    if (!files) {
        error = "no font found (install fonts-dejavu-core or set REFUGIO_FONT)";
        return nullptr;
    }
    std::unique_ptr<TextPainter> p(new TextPainter());
    p->regular_.font = FontFace::load(files->regular, error);
    if (!p->regular_.font) return nullptr;
    p->regular_.atlas = std::make_unique<GlyphAtlas>(*p->regular_.font);
    if (!files->bold.empty()) {
        std::string ignored;  // without its bold face the game still has letters
        p->bold_.font = FontFace::load(files->bold, ignored);
        if (p->bold_.font) p->bold_.atlas = std::make_unique<GlyphAtlas>(*p->bold_.font);
    }
    // Plain pointers into the faces this object owns. A null bold makes layout measure bold runs
    // with the regular face, and draw() thicken them.
    p->fonts_ = FontSet{p->regular_.font.get(), p->bold_.font.get()};
    return p;
}

LaidOutText TextPainter::layout(std::string_view text, engine::Color color, float size, bool rich,
                                const TextBox& box) const {
    return layoutText(parseRichText(text, color, size, rich), fonts_, box);
}

// The result refers to the kept entry: the next call for the same owner may change it, and
// forgetUnused() may remove it.
const LaidOutText& TextPainter::layoutOf(const void* owner, std::string_view text,
                                         engine::Color color, float size, bool rich,
                                         const TextBox& box) {
    auto [at, fresh] = kept_.try_emplace(owner);
    Kept& k = at->second;
    k.used = true;
    // Alpha is left out of the comparison, so a fading text is not laid out again at each step.
    const engine::Color opaque(color.r, color.g, color.b, 1);
    if (fresh || k.text != text || !(k.opaque == opaque) || k.size != size || k.rich != rich ||
        k.box.width != box.width || k.box.height != box.height || k.box.align != box.align ||
        k.box.wrap != box.wrap) {
        k.text.assign(text);
        k.opaque = opaque;
        k.size = size;
        k.rich = rich;
        k.box = box;
        k.full = layout(text, opaque, size, rich, box);
        k.shown = k.full;
        k.shownAlpha = 1;
    }
    // Alpha is always taken from the full copy, so fades do not pile up: a glyph at 0.8 shows 0.4
    // at half alpha, then 0.2 at a quarter, not 0.1.
    if (k.shownAlpha != color.a) {
        for (size_t i = 0; i < k.shown.glyphs.size(); ++i)
            k.shown.glyphs[i].color.a = k.full.glyphs[i].color.a * color.a;
        k.shownAlpha = color.a;
    }
    return k.shown;
}

void TextPainter::forgetUnused() {
    std::erase_if(kept_, [](const auto& entry) { return !entry.second.used; });
    // Marks are cleared for the next round; an owner must ask again before the following call to
    // stay.
    for (auto& [owner, k] : kept_) k.used = false;
}

void TextPainter::upload(Face& f, SpriteBatch& batch) {
    // Versions differ only when the atlas has changed since the last upload.
    if (f.uploaded == f.atlas->version()) return;
    // Quads already queued were placed on the old picture; draw them before it changes.
    batch.flush();
    if (f.texture.id() == 0)
        f.texture = Texture::single(f.atlas->width(), f.atlas->height(), f.atlas->pixels().data());
    else
        f.texture.updateSingle(f.atlas->width(), f.atlas->height(), f.atlas->pixels().data());
    f.uploaded = f.atlas->version();
}

void TextPainter::draw(const LaidOutText& text, const engine::Mat4& toTarget, SpriteBatch& batch) {
    // Bold glyphs use the bold atlas only if that face loaded, the same choice FontSet::face made
    // when the glyph index was looked up.
    auto faceOf = [&](const PlacedGlyph& g) -> Face& {
        return g.bold && bold_.font ? bold_ : regular_;
    };
    // Rasterise every glyph first, so that each atlas changes at most once for this text.
    for (const PlacedGlyph& g : text.glyphs) faceOf(g).atlas->glyph(g.glyph);
    for (Face* f : {&regular_, &bold_})
        if (f->font) upload(*f, batch);
    for (const PlacedGlyph& g : text.glyphs) {
        Face& f = faceOf(g);
        const AtlasGlyph& a = f.atlas->glyph(g.glyph);
        // Nothing to draw for a glyph without a picture.
        if (a.width == 0) continue;
        // Atlas glyphs are rasterised at one height; a letter half that size gets k = 0.5, scaling
        // both its offsets and its box.
        float k = g.size / kSdfPixelHeight;
        float x0 = g.x + a.xoff * k, y0 = g.y + a.yoff * k;
        float x1 = x0 + a.width * k, y1 = y0 + a.height * k;
        engine::Vec3 corners[4];
        // Italic leans the letter: the higher above the baseline, the further right.
        auto lean = [&](float y) { return g.italic ? (g.y - y) * kItalicSlant : 0.0f; };
        const engine::Vec2 box[4] = {
            {x0 + lean(y0), y0}, {x1 + lean(y0), y0}, {x1 + lean(y1), y1}, {x0 + lean(y1), y1}};
        for (int i = 0; i < 4; ++i)
            corners[i] = engine::Vec3(toTarget * engine::Vec4(box[i], 0, 1));
        float w = static_cast<float>(f.atlas->width()), h = static_cast<float>(f.atlas->height());
        SpriteStyle style{&f.texture, shaders::kDistanceField,
                          g.bold && !bold_.font ? kFakeBoldEdge : kEdge};
        // Texel positions become fractions of the atlas: x = 64 in a width of 512 is 0.125.
        batch.quad(style, corners, {a.x / w, a.y / h}, {(a.x + a.width) / w, (a.y + a.height) / h},
                   g.color.vec());
    }
}

}  // namespace refugio::window
