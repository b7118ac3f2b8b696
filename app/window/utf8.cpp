/*
 * Turns UTF-8 bytes into code points in one pass: the lead byte sets how many bytes follow and the
 * least value allowed, and the result is checked before it is kept.
 */
#include "app/window/utf8.h"

namespace refugio::window {

namespace {
bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so this room is enough.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t minimum;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacementChar);
            ++i;
            continue;
        }
        bool ok = true;
        // Each following byte adds six bits: C3 A9 starts at 3 and becomes (3 << 6) | 0x29 = 0xE9,
        // é.
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= text.size() || !continuation(static_cast<unsigned char>(text[i + k])))
                ok = false;
            else
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacementChar);
            // Steps over the lead byte alone, so a cut-off E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace refugio::window
