#include "game/locks/manejadorMaquina.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorMaquina, t) {
    t.field("claveActual", &manejadorMaquina::claveActual);
    t.field("clave", &manejadorMaquina::clave);
    t.field("botonRegresar", &manejadorMaquina::botonRegresar);
    t.field("sonido", &manejadorMaquina::sonido);
    t.field("resuelto", &manejadorMaquina::resuelto);
    t.field("sTelefono", &manejadorMaquina::sTelefono);
    t.field("papel", &manejadorMaquina::papel);
    t.readsKey(manejadorMaquina::kLlave);
    t.writesKey(manejadorMaquina::kLlave);
    t.op("actualizarNumero", &manejadorMaquina::actualizarNumero);
    t.op("resolver", &manejadorMaquina::resolver);
    t.op("regresar", &manejadorMaquina::regresar);
    t.op("comprobar", &manejadorMaquina::comprobar);
}

void manejadorMaquina::anotar(const std::string& texto) {
    claveActual += texto;
    if (papel) papel->text += texto;
}

void manejadorMaquina::alResolver() {
    invoke("regresar", kRetrasoRegresar);
    invoke("resolver", kRetrasoResolver);
}

void manejadorMaquina::regresar() {
    volver(botonRegresar);
    sonarUnaVez(sTelefono);
}

void manejadorMaquina::resolver() {
    sonar();
    log("Resuelto");
}
