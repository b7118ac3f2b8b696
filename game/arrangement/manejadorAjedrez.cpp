/*
 * Runs the chess board from clicks on its squares: seleccion holds the lifted piece between two
 * clicks, and destino is set just long enough for Intercambiar to put that piece down. Each piece
 * put down schedules a check of the sensors, and the first check that finds them complete saves
 * the flag and opens the drawer through resolver. A board already solved skips that path, since
 * start reads the flag and opens the drawer directly.
 */
#include "game/arrangement/manejadorAjedrez.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/arrangement/manejarPieza.h"

REFUGIO_COMPONENT(manejadorAjedrez, t) {
    using C = manejadorAjedrez;
    t.field("resuelto", &C::resuelto);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("sonido", &C::sonido);
    t.field("sonidoMover", &C::sonidoMover);
    t.field("sonidoAbrir", &C::sonidoAbrir);
    t.field("Gaveta", &C::Gaveta);
    t.field("preseleccion", &C::preseleccion);
    t.field("seleccion", &C::seleccion);
    t.field("destino", &C::destino);
    t.field("sensores", &C::sensores);
    t.op("Intercambiar", &C::Intercambiar);
    t.op("comprobar", &C::comprobar);
    t.op("resolver", &C::resolver);
}

void manejadorAjedrez::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (resuelto) abrirGaveta(0);
}

void manejadorAjedrez::tocarCasilla(manejarPieza& casilla) {
    engine::Object& o = casilla.object();
    if (!seleccion) {
        // The square's piece is its first child; a square without one lifts nothing,
        // whatever its flag says.
        if (o.children().empty()) return;
        engine::Object& pieza = *o.children().front();
        preseleccion = &pieza;
        seleccion = &pieza;
        // The lifted piece stays a child of its square, so only the flag frees the square;
        // clicking it again therefore puts the piece back.
        casilla.ocupado = false;
        pieza.setPosition(pieza.position() + pieza.up() * kElevacion);
        return;
    }
    if (casilla.ocupado) return;
    destino = &casilla;
    Intercambiar();
}

void manejadorAjedrez::Intercambiar() {
    if (!seleccion || !destino) return;
    if (sonidoMover && sonido) sonido->playOneShot(sonidoMover);
    destino->ocupado = true;
    engine::Object& casilla = destino->object();
    seleccion->setParent(&casilla, true);
    seleccion->setPosition(casilla.position());
    seleccion = nullptr;
    destino = nullptr;
    // Sensors change only on trigger events, so a check in this same call could still read their
    // state from before the move.
    invoke(&manejadorAjedrez::comprobar, kRetrasoComprobar);
}

void manejadorAjedrez::comprobar() {
    log("Comprobando");
    if (resuelto || !sensorPosicion::todosActivos(*this, sensores)) return;
    log("EstaReuelto");
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    if (sonidoAbrir && sonido) sonido->playOneShot(sonidoAbrir);
    // Checks still pending from earlier moves return early once this is set, so they do not repeat
    // the sound or the opening.
    resuelto = true;
    object().send("resolver");
}

void manejadorAjedrez::resolver() {
    abrirGaveta(kDuracionGaveta);
}

// A duration of 0 serves a restored board. The colliders go off at once, not when the slide ends.
void manejadorAjedrez::abrirGaveta(float duracion) {
    if (!Gaveta) return;
    engine::tween::moveLocalZ(*Gaveta, kGavetaAbierta, duracion).setEase(engine::Ease::OutBounce);
    for (auto* volumen : Gaveta->getComponents<engine::Collider>()) volumen->setEnabled(false);
}
