/*
 * Opens the basement safe in two steps: abrir() saves and shows the contents at once, and
 * resolver() runs later for the camera and the door. When the key is already saved, start() skips
 * both and sets the door's final angles.
 */
#include "game/dexterity/manejadorCajaFuerteSotano.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorCajaFuerteSotano, t) {
    using C = manejadorCajaFuerteSotano;
    t.base<cajaFuertePerilla>();
    t.field("regresar", &C::regresar);
    t.saveKey("llaveSalvado", true, true);
    t.op("resolver", &C::resolver);
}

using namespace engine;

void manejadorCajaFuerteSotano::start() {
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!resuelto) return;
    if (padre) padre->setLocalEulerAngles(kPuertaAbierta);
    mostrarContenidos();
}

void manejadorCajaFuerteSotano::abrir() {
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    invoke(&manejadorCajaFuerteSotano::resolver, kRetrasoRegreso);
    resuelto = true;
    mostrarContenidos();
}

// Runs 0.5 s after abrir(); the door then waits 1 s and turns for 2 s, so it stands open 3.5 s
// after the last letter.
void manejadorCajaFuerteSotano::resolver() {
    if (regresar) regresar->regresar();
    if (padre) tween::rotateLocal(*padre, kPuertaAbierta, kDuracionPuerta).setDelay(kRetrasoPuerta);
}
