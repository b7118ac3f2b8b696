/*
 * Starts the fade into the menu's kPrimeraEscena, then plays the game music if pararMusica finds a
 * source for it.
 */
#include "game/frontend/manejadorIntro.h"

#include "engine/audio/audio_source.h"
#include "game/core/pararMusica.h"
#include "game/frontend/manejadorMenu.h"
#include "game/frontend/pantallas.h"

REFUGIO_COMPONENT(manejadorIntro, t) {
    t.op("irJuego", &manejadorIntro::irJuego);
}

void manejadorIntro::irJuego() {
    fundirANegro(*this, manejadorMenu::kPrimeraEscena, kVelocidad);
    if (engine::AudioSource* musica = pararMusica::musicaJuego(runtime())) musica->play();
}
