#pragma once
// `refugio check`: the content's own findings and the save keys that no one writes or reads.

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace refugio {

// Prints one line per finding; 0 when there is none, 1 otherwise. 2, with a message on `err`,
// when `content` is no content folder at all (missing, not a folder, or holding no content
// files): a check of nothing must not pass.
int checkContent(const std::filesystem::path& content, std::ostream& out,
                 std::ostream& err = std::cerr);

// A capture of the window after some frames, written as PNG, then the game stops.
struct PlayCapture {
    std::filesystem::path file;
    int frames = 120;
    std::string scene;  // start here instead of the title (designers, docs)
};

// Starts the game: in a window where the program has one, else headless on the title.
int playGame(const struct SessionOptions& options, bool fullScreen,
             const PlayCapture& capture = {});

}  // namespace refugio
