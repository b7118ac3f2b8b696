#pragma once
// Where the player's screenshots go: a "screenshots" folder in the game's user data folder.
// A requested name is a plain file name; nothing the game asks for can land outside that
// folder or replace a shot already there.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/window/image_file.h"

namespace refugio::window {

std::filesystem::path screenshotFolder();  // userDataDir() / "screenshots"

// The file a shot named `name` goes to inside `folder`: refused (none, with the reason) for a
// name that is not a plain file name. A name already taken by an earlier shot gets " (2)",
// " (3)"... before its extension.
std::optional<std::filesystem::path> screenshotTarget(const std::filesystem::path& folder,
                                                      std::string_view name, std::string& error);

// Creates the folder when needed and writes the picture there; the path written, or none
// with the reason.
std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& folder,
                                                    std::string_view name, const RgbaImage& image,
                                                    std::string& error);

}  // namespace refugio::window
