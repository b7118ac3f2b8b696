/*
 * Opens the bathroom safe by unlocking its door's hinge, either when the base class judges the
 * letters complete or at start() from the saved key. Both ways share liberarPuerta() and
 * mostrarContenidos(); only abrir() saves and plays the sound.
 */
#include "game/dexterity/manejadorCajaFuerteBano.h"

#include "engine/audio/audio_source.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/exploration/rotarEspecial.h"

REFUGIO_COMPONENT(manejadorCajaFuerteBano, t) {
    t.base<cajaFuertePerilla>();
    t.saveKey("llaveSalvado", true, true);
}

using namespace engine;

void manejadorCajaFuerteBano::start() {
    // The store overrides whatever resuelto the content set; with no key the safe starts closed.
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!resuelto) return;
    liberarPuerta();
    mostrarContenidos();
}

void manejadorCajaFuerteBano::abrir() {
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    resuelto = true;
    if (padre)
        if (auto* s = padre->getComponent<AudioSource>()) s->play();
    liberarPuerta();
    mostrarContenidos();
}

void manejadorCajaFuerteBano::liberarPuerta() {
    if (!padre) return;
    padre->setTag("Rotable");
    if (auto* bisagra = padre->getComponent<rotarEspecial>()) bisagra->conLlave = false;
}
