/*
 * Looks the music source up on each click instead of keeping it, so a missing object or source
 * makes the click do nothing.
 */
#include "game/core/pararMusica.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

REFUGIO_COMPONENT(pararMusica, t) {}

engine::AudioSource* pararMusica::musicaJuego(engine::Runtime& rt) {
    engine::Object* o = rt.find("Sistema");
    return o ? o->getComponent<engine::AudioSource>() : nullptr;
}

void pararMusica::onClick() {
    if (engine::AudioSource* musica = musicaJuego(runtime())) musica->stop();
}
