/*
 * Checks inputKeyName row by row, from an SDL key code to the name the input model uses for that
 * key.
 */
#include "app/window/sdl_keys.h"

#include <gtest/gtest.h>

#include "window_test_support.h"

namespace refugio::window {
namespace {

struct KeyCase {
    SDL_Keycode key;
    const char* name;
};
class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, NamesKeysAsTheInputModelDoes) {
    EXPECT_EQ(inputKeyName(GetParam().key), GetParam().name);
}

// Different keys may share a name: both zeros give "0", and keypad Enter gives "Return". Letter
// codes are lower case in SDL but the names are upper case. The keypad rows take zero, one and
// nine because SDL numbers keypad zero after nine, so a plain offset from zero would go wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlKeys,
    ::testing::Values(KeyCase{SDLK_q, "Q"}, KeyCase{SDLK_f, "F"}, KeyCase{SDLK_g, "G"},
                      KeyCase{SDLK_a, "A"}, KeyCase{SDLK_z, "Z"}, KeyCase{SDLK_0, "0"},
                      KeyCase{SDLK_9, "9"}, KeyCase{SDLK_KP_0, "0"}, KeyCase{SDLK_KP_1, "1"},
                      KeyCase{SDLK_KP_9, "9"}, KeyCase{SDLK_ESCAPE, "Escape"},
                      KeyCase{SDLK_SPACE, "Space"}, KeyCase{SDLK_RETURN, "Return"},
                      KeyCase{SDLK_KP_ENTER, "Return"}, KeyCase{SDLK_BACKSPACE, "Backspace"},
                      KeyCase{SDLK_TAB, "Tab"}, KeyCase{SDLK_UP, "Up"}, KeyCase{SDLK_DOWN, "Down"},
                      KeyCase{SDLK_LEFT, "Left"}, KeyCase{SDLK_RIGHT, "Right"},
                      KeyCase{SDLK_F5, "F5"}),
    // SDL's own key names, as several keys share one of the input model's ("Keypad 0", "0").
    [](const auto& p) { return testing::caseName(SDL_GetKeyName(p.param.key)); });

}  // namespace
}  // namespace refugio::window
