/*
 * Binds the listener's six methods to message names equal to their own, so that a message sent by
 * name is recorded in `oidos`.
 */
#include "exploracion_support.h"

using exploracion_test::OyenteExploracion;

REFUGIO_TEST_COMPONENT(OyenteExploracion, t) {
    t.op("mostrarHotspots", &OyenteExploracion::mostrarHotspots);
    t.op("ocultarHotspots", &OyenteExploracion::ocultarHotspots);
    t.op("ActualizarAyuda", &OyenteExploracion::ActualizarAyuda);
    t.op("ActualizarLibreta", &OyenteExploracion::ActualizarLibreta);
    t.op("salirPuzzle", &OyenteExploracion::salirPuzzle);
    t.op("enviarMensaje", &OyenteExploracion::enviarMensaje);
}
