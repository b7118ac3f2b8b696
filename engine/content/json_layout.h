#pragma once
// The one layout the content's JSON files are kept in, so that a designer's edit and the
// program's own rewrite give the same bytes and diffs stay small: two spaces a level, keys
// in their written order, and whatever fits on one line within the width (a vector, a small
// component, a reference) on one line.

#include <nlohmann/json.hpp>
#include <string>

namespace engine::content {

inline constexpr size_t kLayoutWidth = 100;

// The document in the canonical layout, ending with a newline.
std::string canonicalLayout(const nlohmann::ordered_json& doc);

}  // namespace engine::content
