#pragma once

#include <filesystem>

namespace engine {

// Base folder for user data: $XDG_DATA_HOME when it is set to an absolute path,
// else $HOME/.local/share (the home folder of the account when HOME is unset).
std::filesystem::path xdgDataHome();

// The game's own folder inside xdgDataHome().
std::filesystem::path userDataDir();

}  // namespace engine
