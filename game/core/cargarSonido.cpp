/*
 * Applies the stored music volume once, at start; unlike cambiarVolumen it does not write the key
 * or set the volume again each frame.
 */
#include "game/core/cargarSonido.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(cargarSonido, t) {
    t.field("audioSrc", &cargarSonido::audioSrc);
    t.field("audioSrcB", &cargarSonido::audioSrcB);
    t.field("llaveSalvado", &cargarSonido::llaveSalvado);
    t.field("musicVolume", &cargarSonido::musicVolume);
    t.saveKey("llaveSalvado", /*reads*/ true, /*writes*/ false);
}

void cargarSonido::start() {
    audioSrc = cambiarVolumen::musicaTitulos(runtime());
    audioSrcB = object().getComponent<engine::AudioSource>();
    // Uses the slider's default too, so with nothing stored both components set 0.7.
    musicVolume = runtime().store().getFloat(llaveSalvado, cambiarVolumen::kPorDefecto);
    if (audioSrc) audioSrc->volume = musicVolume;
    if (audioSrcB) audioSrcB->volume = musicVolume;
}
