/*
 * Plays the key's click and passes the press on to the terminal's presionartecla; if either
 * reference is empty, that half is skipped.
 */
#include "game/terminals/tocarCualquierTecla.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"

REFUGIO_COMPONENT(tocarCualquierTecla, t) {
    t.field("manejadorArchivo", &tocarCualquierTecla::manejadorArchivo);
}

void tocarCualquierTecla::start() {
    sonido = object().getComponent<engine::AudioSource>();
}

void tocarCualquierTecla::onClick() {
    if (sonido) sonido->play();
    if (manejadorArchivo) manejadorArchivo->presionartecla();
}
