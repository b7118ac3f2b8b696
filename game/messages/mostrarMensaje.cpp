/*
 * Shows a text at once over a background that fades in, then fades both out after the stay. The
 * public overloads only fill in a missing stay or colour and pass everything to mostrar, which
 * replaces the old message, starts the new fades and emits a "message" event.
 */
#include "game/messages/mostrarMensaje.h"

#include "engine/core/codecs.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(mostrarMensaje, t) {
    t.field("mensaje", &mostrarMensaje::mensaje);
    t.field("colorTexto", &mostrarMensaje::colorTexto);
    t.op("apagar", &mostrarMensaje::apagar);
    // The cast picks one of four overloads; without it the member pointer would be ambiguous. The
    // operation therefore uses the default stay and colorTexto.
    t.op("MostrarMensaje", static_cast<void (mostrarMensaje::*)(const std::string&)>(
                               &mostrarMensaje::MostrarMensaje));
    t.op("cancelarMensaje", &mostrarMensaje::cancelarMensaje);
}

void mostrarMensaje::start() {
    fondo = object().getComponent<engine::Image>();
}

void mostrarMensaje::apagar() {}

void mostrarMensaje::MostrarMensaje(float duracion, const std::string& texto, engine::Color color) {
    mostrar(duracion, texto, color, false);
}

void mostrarMensaje::MostrarMensaje(const std::string& texto, engine::Color color) {
    mostrar(kEstancia, texto, color, true);
}

void mostrarMensaje::MostrarMensaje(float duracion, const std::string& texto) {
    mostrar(duracion, texto, colorTexto, true);
}

void mostrarMensaje::MostrarMensaje(const std::string& texto) {
    mostrar(kEstancia, texto, colorTexto, true);
}

void mostrarMensaje::cancelarMensaje() {
    if (mensaje) engine::tween::kill(*mensaje);
}

void mostrarMensaje::mostrar(float estancia, const std::string& texto, engine::Color color,
                             bool conFin) {
    // The message on screen goes at once: its fades stop where they are, uncompleted, and
    // the background fades on from its current opacity so that it does not flicker.
    if (mensaje) engine::tween::kill(*mensaje);
    if (fondo) {
        engine::tween::kill(*fondo);
        engine::tween::fade(*fondo, kOpacidadFondo, kFundido);
    }
    if (mensaje) {
        // Setting the whole colour also undoes the opacity left by the last fade; the text itself
        // does not fade in. With the 4 s stay it starts to fade at 4 s and is gone at 5 s.
        mensaje->color = color;
        mensaje->text = texto;
        engine::tween::fade(*mensaje, 0, kFundido).setDelay(estancia);
    }
    if (fondo) {
        if (conFin)
            engine::tween::fade(*fondo, 0, kFundido)
                .setDelay(estancia)
                .onComplete(this, &mostrarMensaje::apagar);
        else
            engine::tween::fade(*fondo, 0, kFundido).setDelay(estancia);
    }
    // Sent even when the panel has neither text nor background.
    runtime().service<engine::EventStream>().emit("message", {{"text", texto}});
}
