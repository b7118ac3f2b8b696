/*
 * Splits marked-up text into runs that each have one colour, weight, slant and size.
 * parseRichText() walks the bytes and gathers plain text; when parseTag() recognises a usable tag,
 * the gathered text is flushed under the old style, the list of open tags changes, and the style
 * is rebuilt from that list. Whatever is not a valid tag, or has a bad value, stays in the text as
 * typed.
 */
#include "app/window/rich_text.h"

#include <cstdlib>

#include "app/window/utf8.h"

namespace refugio::window {

namespace {

struct NamedColor {
    const char* word;
    engine::Color color;
};

constexpr NamedColor kColorWords[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    engine::Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;
};

enum class Tag { Color, Bold, Italic, Size };

// One tag at the start of `s` ("<b>", "</color>", "<size=30>"); false when it is not one.
struct ParsedTag {
    Tag tag;
    bool closing = false;
    std::string_view value;
    size_t length = 0;
};

bool parseTag(std::string_view s, ParsedTag& out) {
    if (s.size() < 3 || s[0] != '<') return false;
    size_t end = s.find('>');
    if (end == std::string_view::npos) return false;
    std::string_view body = s.substr(1, end - 1);
    out.length = end + 1;
    out.closing = !body.empty() && body[0] == '/';
    if (out.closing) body.remove_prefix(1);
    std::string_view name = body;
    out.value = {};
    if (size_t eq = body.find('='); eq != std::string_view::npos) {
        if (out.closing) return false;
        name = body.substr(0, eq);
        out.value = body.substr(eq + 1);
        // Quotes come off only as a matching pair. The length check keeps a single quote character
        // from counting as both ends.
        if (out.value.size() >= 2 && (out.value.front() == '"' || out.value.front() == '\'') &&
            out.value.back() == out.value.front())
            out.value = out.value.substr(1, out.value.size() - 2);
        if (out.value.empty()) return false;
    }
    bool valued = !out.value.empty();
    // Colour and size need a value to open and take none to close, while bold and italic never
    // take one: "<color>" and "<b=1>" are both left as text.
    if (name == "color" && (valued || out.closing))
        out.tag = Tag::Color;
    else if (name == "size" && (valued || out.closing))
        out.tag = Tag::Size;
    else if (name == "b" && !valued)
        out.tag = Tag::Bold;
    else if (name == "i" && !valued)
        out.tag = Tag::Italic;
    else
        return false;
    return true;
}

}  // namespace

// `out` is written only on success, so a caller's colour survives a failed parse.
bool parseMarkupColor(std::string_view v, engine::Color& out) {
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
        int d[8];
        for (size_t i = 0; i < hex.size(); ++i)
            if ((d[i] = hexDigit(hex[i])) < 0) return false;
        if (hex.size() == 3) {
            // A short digit stands for itself doubled: in "#f80" the 8 gives 8 / 15, the same as
            // 0x88 / 255 (136 / 255).
            out = {d[0] / 15.0f, d[1] / 15.0f, d[2] / 15.0f, 1};
            return true;
        }
        // Digits pair up with the high one first: "80" is 8 * 16 + 0 = 128, about 0.5 once divided
        // by 255.
        auto byte = [&](int k) { return (d[2 * k] * 16 + d[2 * k + 1]) / 255.0f; };
        out = {byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.0f};
        return true;
    }
    // Words match exactly and in lower case, so "Red" finds nothing.
    for (const auto& w : kColorWords)
        if (v == w.word) {
            out = w.color;
            return true;
        }
    return false;
}

std::vector<TextRun> parseRichText(std::string_view text, engine::Color base, float size,
                                   bool rich) {
    struct Open {
        Tag tag;
        engine::Color color;
        float size;
    };
    std::vector<TextRun> runs;
    std::vector<Open> open;
    Style style{base, false, false, size};
    std::string pending;  // UTF-8 of the run being gathered

    auto flush = [&] {
        if (pending.empty()) return;
        // The run is stamped with the style in force now, so flush() has to run before the open
        // tags change.
        runs.push_back({decodeUtf8(pending), style.color, style.bold, style.italic, style.size});
        pending.clear();
    };
    // Tags may close out of order ("<b><color=red>x</b>y</color>"): the style is always that
    // of the tags still open, innermost last.
    auto restyle = [&] {
        style = Style{base, false, false, size};
        // Later entries overwrite earlier ones: with sizes 30 and then 20 open, 20 applies, and
        // closing it brings 30 back.
        for (const Open& o : open) switch (o.tag) {
                case Tag::Color:
                    style.color = o.color;
                    break;
                case Tag::Size:
                    style.size = o.size;
                    break;
                case Tag::Bold:
                    style.bold = true;
                    break;
                case Tag::Italic:
                    style.italic = true;
                    break;
            }
    };

    size_t i = 0;
    while (i < text.size()) {
        ParsedTag t;
        if (rich && text[i] == '<' && parseTag(text.substr(i), t)) {
            bool ok = false;
            if (t.closing) {
                // The innermost open tag of that kind closes; a stray closer shows as text.
                for (size_t k = open.size(); k-- > 0;)
                    if (open[k].tag == t.tag) {
                        flush();
                        // The erased tag may lie in the middle of the list; those opened after it
                        // stay in force.
                        open.erase(open.begin() + static_cast<long>(k));
                        ok = true;
                        break;
                    }
            } else {
                Open o{t.tag, {}, 0};
                ok = true;
                if (t.tag == Tag::Color) {
                    engine::Color c;
                    ok = parseMarkupColor(t.value, c);
                    // The tag's alpha scales the base's, so faded text stays faded: alpha 0.5 in
                    // the tag on a base of 0.5 gives 0.25.
                    o.color = {c.r, c.g, c.b, c.a * base.a};
                } else if (t.tag == Tag::Size) {
                    // strtof needs a terminated string, which a view does not promise. The end
                    // check then turns down trailing characters, as in "30px".
                    std::string value(t.value);
                    char* end = nullptr;
                    o.size = std::strtof(value.c_str(), &end);
                    ok = end && *end == '\0' && o.size > 0;
                }
                if (ok) {
                    flush();
                    open.push_back(o);
                }
            }
            if (ok) {
                restyle();
                i += t.length;
                continue;
            }
        }
        // After a failed tag only its '<' is taken as text and scanning resumes right behind it,
        // so "<<b>" gives a literal '<' and then a bold tag. Copying byte by byte keeps UTF-8
        // characters whole, because '<' never occurs inside a multi-byte one.
        pending.push_back(text[i]);
        ++i;
    }
    // Text after the last tag has not been flushed yet. Tags still open at the end need no closer.
    flush();
    return runs;
}

}  // namespace refugio::window
