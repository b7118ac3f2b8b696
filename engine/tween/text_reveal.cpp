/*
 * Cuts a text into letters and markup tags, then rebuilds a partly typed version of it for each
 * step of a tween. RevealText does the cutting once and compose() writes the text for a given
 * letter count; RevealTrack turns eased progress into that count and copies the result to its
 * target. begin() must run first, as it fixes how many letters are already there, what lies under
 * the new ones and where the random digits start.
 */
#include "engine/tween/text_reveal.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// "<b>", "</b>", "<color=#ff0000>", "<size=30>", "<#ff0000>": the index of the closing '>',
// or npos when the '<' at `at` opens no tag (as in "a < b" or "<3").
size_t tagEnd(const std::string& s, size_t at) {
    size_t j = at + 1;
    if (j < s.size() && s[j] == '/') ++j;
    // Only a letter or '#' may follow the '<' or "</", which leaves "<3" and "< b" as plain text.
    if (j >= s.size() || !(std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '#'))
        return std::string::npos;
    for (; j < s.size(); ++j) {
        if (s[j] == '>') return j;
        if (s[j] == '<') break;
    }
    return std::string::npos;
}

// Bytes of the UTF-8 character starting at `at`; a broken sequence counts byte by byte.
size_t letterSize(const std::string& s, size_t at) {
    auto c = static_cast<unsigned char>(s[at]);
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so the character
    // takes 2 bytes.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (at + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[at + k]) >> 6) != 0x2) return 1;
    return n;
}

}  // namespace

RevealText::RevealText(std::string text, bool rich) : text_(std::move(text)) {
    size_t i = 0;
    while (i < text_.size()) {
        if (rich && text_[i] == '<') {
            size_t close = tagEnd(text_, i);
            if (close != std::string::npos) {
                pieces_.push_back(
                    {static_cast<uint32_t>(i), static_cast<uint32_t>(close - i + 1), true, false});
                i = close + 1;
                continue;
            }
        }
        size_t n = letterSize(text_, i);
        char c = text_[i];
        bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        // Stored before the piece is pushed, so the size is the index the piece is about to get.
        letters_.push_back(static_cast<uint32_t>(pieces_.size()));
        pieces_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(n), false, space});
        i += n;
    }
}

int RevealText::lettersShared(std::string_view shown) const {
    std::string_view mine(text_);
    int shared = 0;
    // Stops at the first difference, so equal byte offsets mean equal places in both texts:
    // "Score: 10" against a shown "Score: 12" shares 8 letters.
    for (const Piece& p : pieces_) {
        if (p.begin + p.size > shown.size() ||
            shown.substr(p.begin, p.size) != mine.substr(p.begin, p.size))
            break;
        if (!p.tag) ++shared;
    }
    return shared;
}

void RevealText::compose(int count, std::string& out, TweenRandom* scramble,
                         const RevealText* under) const {
    out.clear();
    if (scramble) {
        int seen = 0;
        // Tags and spaces are copied even past the count, so the styling and word breaks are
        // already those of the final text.
        for (const Piece& p : pieces_) {
            if (p.tag || p.space || seen < count)
                out.append(text_, p.begin, p.size);
            else
                out += scramble->digit();
            if (!p.tag) ++seen;
        }
        return;
    }
    // Everything up to the first letter not yet typed, tags right after the last one included.
    size_t cut = count < letters() ? pieces_[letters_[std::max(count, 0)]].begin : text_.size();
    out.append(text_, 0, cut);
    // Once typed in full, the new text stands alone.
    if (under && count < letters())
        for (int k = std::max(count, 0); k < under->letters(); ++k) {
            const Piece& p = under->pieces_[under->letters_[k]];
            out.append(under->text_, p.begin, p.size);
        }
}

template <class T>
void RevealTrack<T>::begin() {
    const std::string& shown = target_.text;
    first_ = options_.from == RevealFrom::Shown ? text_.lettersShared(shown) : 0;
    if (options_.from == RevealFrom::OverShown) under_ = RevealText(shown, target_.richText);
    rng_ = TweenRandom(seed);
    // Room for the longest text of the reveal, so that frames do not allocate.
    buffer_.reserve(text_.text().size() + under_.text().size());
    target_.text.reserve(buffer_.capacity());
}

template <class T>
void RevealTrack<T>::apply(float e) {
    const int all = text_.letters();
    // With 10 letters, 4 of them already shown, e = 0.5 types 3 more and the count is 7. The small
    // addition below keeps a product such as 2.99999 from losing a letter to rounding.
    float typed = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(all - first_);
    int count = std::clamp(first_ + static_cast<int>(std::floor(typed + 1e-4f)), first_, all);
    show(count, options_.scrambleDigits);
}

template <class T>
void RevealTrack<T>::finish(bool atEnd) {
    show(atEnd ? text_.letters() : first_, false);
}

template <class T>
void RevealTrack<T>::show(int count, bool scramble) {
    text_.compose(count, buffer_, scramble && count < text_.letters() ? &rng_ : nullptr,
                  options_.from == RevealFrom::OverShown ? &under_ : nullptr);
    // Many frames fall between two letters; the target is written only when its text differs.
    if (target_.text != buffer_) target_.text.assign(buffer_);
}

// The member bodies live here, so each target type needs its own instantiation, matched by an
// extern declaration in the header.
template class RevealTrack<Text>;
template class RevealTrack<TextMesh>;

}  // namespace engine
