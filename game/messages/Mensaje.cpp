/*
 * Picks the description's text for the language and hands it to the scene's message panel; a click
 * and the "Interactuar" operation take the same path. The text is chosen afresh each time, just
 * before it is shown.
 */
#include "game/messages/Mensaje.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"

REFUGIO_COMPONENT(Mensaje, t) {
    t.field("textoMensaje", &Mensaje::textoMensaje);
    t.field("mensaje", &Mensaje::mensaje);
    t.field("duracion", &Mensaje::duracion);
    t.op("seleccionarIdioma", &Mensaje::seleccionarIdioma);
    t.op("Interactuar", &Mensaje::Interactuar);
}

void Mensaje::start() {
    notificacion = runtime().findComponent<mostrarMensaje>();
}

void Mensaje::seleccionarIdioma() {
    seleccionarTexto(textoMensaje, mensaje);
}

void Mensaje::Interactuar() {
    seleccionarIdioma();
    // A scene without a panel has nowhere to show the text.
    if (notificacion) notificacion->MostrarMensaje(duracion, mensaje);
}
