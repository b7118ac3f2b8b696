#pragma once
// JSON as text for people and for other programs: whatever bytes a string holds (a script's
// argument, a parser's quote of a broken file), the text written is valid UTF-8 and valid
// JSON, and a value quoted in a message is cut between letters, never inside one.
//
// Needs nothing but the JSON library, so that the build's tools can use it too.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Compact JSON text of `j`; bytes of its strings and keys that are not UTF-8 become U+FFFD.
std::string jsonText(const nlohmann::json& j);

// `s` with every byte that is not part of a well-formed UTF-8 letter replaced by U+FFFD.
std::string validUtf8(std::string_view s);

// The longest start of `s` of at most `maxBytes` bytes that does not end inside a letter.
std::string_view utf8Prefix(std::string_view s, size_t maxBytes);

// `j` as JSON text for an error message, cut with "..." past 40 bytes.
std::string quoteJson(const nlohmann::json& j);

}  // namespace engine
