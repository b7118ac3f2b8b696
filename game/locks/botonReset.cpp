#include "game/locks/botonReset.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(botonReset, t) {
    t.field("manejador", &botonReset::manejador);
    t.field("sonido", &botonReset::sonido);
    t.field("posInicial", &botonReset::posInicial);
    t.op("comprobar", &botonReset::comprobar);
    t.op("pulsarTecla", &botonReset::pulsarTecla);
}

void botonReset::entrar(cerraduraCodigo&) {
    if (manejador) manejador->reiniciarNumero();
}
