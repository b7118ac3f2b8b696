#pragma once
// Where the game's font comes from: DejaVu Sans from fonts-dejavu-core, found at run time.
// REFUGIO_FONT and REFUGIO_FONT_BOLD (environment) or the window options name other files.

#include <filesystem>
#include <functional>
#include <optional>

namespace refugio::window {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;  // empty: bold is drawn thicker from the regular face
};

struct FontChoice {
    std::filesystem::path regular, bold;  // from a setting; empty for "look it up"
};

// The files to use; none when no regular face exists anywhere. `getenv` stands in for the
// process environment (tests).
std::optional<FontFiles> findFontFiles(
    const FontChoice& setting = {},
    const std::function<const char*(const char*)>& getenv = nullptr);

}  // namespace refugio::window
