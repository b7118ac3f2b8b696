#include "app/window/sdl_keys.h"

#include <SDL_keyboard.h>

namespace refugio::window {

std::string inputKeyName(SDL_Keycode key) {
    // Key codes follow the keyboard layout, so Q is the key labelled Q wherever it sits.
    if (key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9)
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // The number pad types digits as the top row does (codes are entered either way).
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    switch (key) {
        case SDLK_KP_0:
            return "0";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_TAB:
            return "Tab";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        default:
            break;
    }
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

}  // namespace refugio::window
