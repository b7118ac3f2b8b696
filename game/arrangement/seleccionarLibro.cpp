/*
 * Passes a click on a book to the controller with the book's object and its lift choice, and
 * hacerCambio on to Intercambiar; without a controller both do nothing.
 */
#include "game/arrangement/seleccionarLibro.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "game/arrangement/ManejadorLibros.h"

REFUGIO_COMPONENT(seleccionarLibro, t) {
    t.field("controlador", &seleccionarLibro::controlador);
    t.field("animarArriba", &seleccionarLibro::animarArriba);
    t.op("hacerCambio", &seleccionarLibro::hacerCambio);
}

void seleccionarLibro::onClick() {
    if (controlador) controlador->tocarLibro(object(), animarArriba);
}

void seleccionarLibro::hacerCambio() {
    if (controlador) controlador->Intercambiar();
}
