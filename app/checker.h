#pragma once
// `refugio check`: the content's own findings and the save keys that no one writes or reads.

#include <filesystem>
#include <ostream>

namespace refugio {

// Prints one line per finding; 0 when there is none, 1 otherwise.
int checkContent(const std::filesystem::path& content, std::ostream& out);

// Starts the game: in a window where the program has one, else headless on the title.
int playGame(const struct SessionOptions& options, bool fullScreen);

}  // namespace refugio
