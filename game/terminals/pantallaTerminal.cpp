/*
 * Types text onto a screen through one shared reveal. Both public functions stop the running tween
 * and differ in what the reveal starts from. The tween is returned so that a caller can add to it,
 * such as a delay.
 */
#include "game/terminals/pantallaTerminal.h"

using namespace engine;

namespace {
Tween escribir(Text& pantalla, const std::string& texto, float duracion, bool cifras,
               RevealFrom desde) {
    pantalla.richText = true;
    return tween::reveal(pantalla, texto, duracion, {.scrambleDigits = cifras, .from = desde});
}
}  // namespace

Tween escribirPantalla(Text& pantalla, const std::string& texto, float duracion, bool cifras) {
    tween::kill(pantalla);  // a screen still being typed gives way to the new one
    // Cleared at once, so a caller that delays the tween shows a blank screen during the wait.
    pantalla.text.clear();
    return escribir(pantalla, texto, duracion, cifras, RevealFrom::Empty);
}

Tween escribirSobrePantalla(Text& pantalla, const std::string& texto, float duracion, bool cifras) {
    tween::kill(pantalla);
    return escribir(pantalla, texto, duracion, cifras, RevealFrom::OverShown);
}
