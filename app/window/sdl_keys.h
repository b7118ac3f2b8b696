#pragma once
// SDL key codes to the names the game's input model uses ("Q", "Escape", "0", "Up", ...).

#include <SDL_keycode.h>

#include <string>

namespace refugio::window {

// The input model's name for a key; other keys keep SDL's own name, and "" for keys that
// have none.
std::string inputKeyName(SDL_Keycode key);

}  // namespace refugio::window
