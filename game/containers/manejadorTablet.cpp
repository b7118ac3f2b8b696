/*
 * Toggles a tablet between two pictures on each click and saves the state both ways, so closing it
 * stores false over an earlier true. start reads the flag back; with an empty key nothing is read
 * or saved and the tablet starts closed.
 */
#include "game/containers/manejadorTablet.h"

#include "engine/core/codecs.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(manejadorTablet, t) {
    using C = manejadorTablet;
    t.field("sonido", &C::sonido);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("abierto", &C::abierto);
    t.field("abierta", &C::abierta, engine::FieldKind::Picture);
    t.field("cerrada", &C::cerrada, engine::FieldKind::Picture);
    t.field("rend", &C::rend);
}

void manejadorTablet::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    abierto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    // Only the open picture is set here; a closed tablet keeps whatever texture its renderer
    // already has.
    if (abierto) mostrar(abierta);
}

void manejadorTablet::onClick() {
    abierto = !abierto;
    if (sonido) sonido->play();
    mostrar(abierto ? abierta : cerrada);
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, abierto);
}

void manejadorTablet::mostrar(const std::string& imagen) {
    if (rend) rend->material().texture = imagen;
}
