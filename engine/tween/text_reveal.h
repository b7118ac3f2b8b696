#pragma once
// Typing a text letter by letter. With rich text, markup tags (<b>, </b>, <color=#ff0000>,
// <size=30>...) are not typed: they appear whole, so that the part shown is always styled as
// the finished text will be. Letters are UTF-8 characters, not bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/random.h"
#include "engine/tween/tweens.h"

namespace engine {

class Text;
class TextMesh;

enum class RevealFrom : unsigned char {
    Empty,      // typed from nothing: what the text showed goes at once
    Shown,      // what the text already shows of the new one stays; only the rest is typed
    OverShown,  // the new letters replace the shown ones from the start
};

struct RevealOptions {
    // Letters not yet typed show as random digits (spaces stay spaces), changing every frame.
    bool scrambleDigits = false;
    RevealFrom from = RevealFrom::Empty;
};

// The text of one reveal cut into letters and tags.
class RevealText {
  public:
    RevealText(std::string text, bool rich);
    const std::string& text() const { return text_; }
    int letters() const { return static_cast<int>(letters_.size()); }
    // Letters of the new text that `shown` already starts with, as whole letters and tags.
    int lettersShared(std::string_view shown) const;
    // The first `count` letters; with `scramble`, the rest as digits drawn from it; with
    // `under`, followed by the letters of that text past `count` until all are typed.
    void compose(int count, std::string& out, TweenRandom* scramble = nullptr,
                 const RevealText* under = nullptr) const;

  private:
    struct Piece {
        uint32_t begin, size;
        bool tag, space;
    };
    std::string text_;
    std::vector<Piece> pieces_;
    std::vector<uint32_t> letters_;  // index of each letter's piece
};

// Types `text` into a UI text or a 3D text over the tween, at an even pace.
template <class T>
class RevealTrack : public Track {
  public:
    RevealTrack(T& target, std::string text, RevealOptions options)
        : target_(target), text_(std::move(text), target.richText), options_(options) {}
    void begin() override;
    void apply(float e) override;
    void finish(bool atEnd) override;

  private:
    void show(int count, bool scramble);
    T& target_;
    RevealText text_;
    RevealText under_{"", false};
    RevealOptions options_;
    int first_ = 0;  // letters already shown at the start
    TweenRandom rng_{0};
    std::string buffer_;
};

extern template class RevealTrack<Text>;
extern template class RevealTrack<TextMesh>;

}  // namespace engine
