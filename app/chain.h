#pragma once
// `refugio chain`: the game's progression read from the content alone. Puzzles write save keys
// and hand over items, others need them, doors lead from scene to scene; starting where a new
// game starts, with nothing set and nothing carried, it finds what can never be used and why,
// and draws the whole chain with Graphviz.

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>

namespace refugio {

struct ChainOptions {
    std::string start;                    // "": the scene a new game starts in, after the intro
    std::filesystem::path dot, svg, png;  // the pictures to write; none when empty
};

// Prints one line per finding; 0 when the chain is whole, 1 when there are findings. 2, with a
// message on `err`, when `content` is no content folder or holds no scenes, when the start
// scene is missing, or when a picture cannot be written (Graphviz's dot missing among them).
int chainContent(const std::filesystem::path& content, const ChainOptions& options,
                 std::ostream& out, std::ostream& err = std::cerr);

}  // namespace refugio
