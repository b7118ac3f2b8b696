/*
 * Opens a door with a sound followed by a timed swap of two volumes, and shakes its handle when it
 * stays shut.
 */
#include "game/mechanisms/manejadorPuertaAtascada.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorPuertaAtascada, t) {
    using C = manejadorPuertaAtascada;
    t.base<puertaItem>();
    t.field("sCerrado", &C::sCerrado);
    t.field("sAbrir", &C::sAbrir);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("Manecilla", &C::Manecilla);
    t.field("volumenAbierto", &C::volumenAbierto);
    t.field("volumenCerrado", &C::volumenCerrado);
    t.showsObject("volumenAbierto");
    t.op("abrirPuerta", &C::abrirPuerta);
    t.op("animarCerrado", &C::animarCerrado);
}

// Sets the end state only, with no sound or delay of its own, because restaurar calls it directly
// as well as the timer in animarAbierto.
void manejadorPuertaAtascada::abrirPuerta() {
    mostrar(volumenAbierto, true);
    mostrar(volumenCerrado, false);
    animando = false;
}

void manejadorPuertaAtascada::animarCerrado() {
    sacudir(Manecilla, 1, {12, 0, 0}, sCerrado);
}

void manejadorPuertaAtascada::animarAbierto() {
    sonarUnaVez(sAbrir);
    invoke(&manejadorPuertaAtascada::abrirPuerta, kRetrasoApertura);
}
