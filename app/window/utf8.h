#pragma once
// Texts arrive as UTF-8 (the five languages need á é ñ ü ß and the like); the font wants code
// points.

#include <string>
#include <string_view>

namespace refugio::window {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Each malformed or truncated sequence, overlong form, surrogate or value past U+10FFFF
// becomes one U+FFFD, and decoding goes on with the next byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace refugio::window
