/*
 * Finds the Text on its own object at start and fills it; seleccionarIdioma can run again after a
 * language change.
 */
#include "game/core/TraducirUI.h"

#include "engine/core/object.h"

REFUGIO_COMPONENT(TraducirUI, t) {
    t.field("textoMensaje", &TraducirUI::textoMensaje);
    t.field("texto", &TraducirUI::texto);
    t.op("seleccionarIdioma", &TraducirUI::seleccionarIdioma);
}

void TraducirUI::start() {
    mensaje = object().getComponent<engine::Text>();
    seleccionarIdioma();
}

void TraducirUI::seleccionarIdioma() {
    seleccionarTexto(textoMensaje, texto);
    // With textoMensaje unassigned, this shows texto as the scene set it.
    if (mensaje) mensaje->text = texto;
}
