/*
 * Collects digits in groups of four and opens the bar's doors when a group is the code. alResolver
 * plays the first clip and sets two timers, regresar and then resolver, which starts the doors.
 * mostrarAbierto reaches the same end state through abrir with no duration.
 */
#include "game/locks/manejadorPanelBar.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPanelBar, t) {
    using C = manejadorPanelBar;
    t.base<cerraduraCodigo>();
    t.field("pantalla", &C::pantalla);
    t.field("numeroActual", &C::numeroActual);
    t.field("numero", &C::numero);
    t.field("botonRegresar", &C::botonRegresar);
    t.field("puertaI", &C::puertaI);
    t.field("puertaD", &C::puertaD);
    t.field("panel", &C::panel);
    t.field("sResolver", &C::sResolver);
    t.readsKey(C::kLlave);
    t.writesKey(C::kLlave);
    t.op("resolver", &C::resolver);
    t.op("regresar", &C::regresar);
}

void manejadorPanelBar::anotar(const std::string& texto) {
    // A fifth press starts a new group: the code must fill one whole group.
    if (numeroActual.size() >= kGrupo) numeroActual.clear();
    // After 1, 2, 3, 4 a further 5 leaves just "5" in the entry, so a code cannot straddle two
    // groups.
    numeroActual += texto;
    if (pantalla) pantalla->text = numeroActual + kRelleno;
}

void manejadorPanelBar::alResolver() {
    sonarUnaVez(sResolver);
    invoke(&manejadorPanelBar::regresar, kRetrasoRegresar);
    // The doors start a second after the player is sent back, 1.5 against 0.5.
    invoke(&manejadorPanelBar::resolver, kRetrasoResolver);
}

void manejadorPanelBar::regresar() {
    volver(botonRegresar);
}

void manejadorPanelBar::resolver() {
    sonar();
    abrir(kDuracionPuertas);
}

void manejadorPanelBar::mostrarAbierto() {
    if (pantalla) pantalla->text = kPantallaResuelta;
    abrir(0);
}

// The angles are absolute and mirrored, 120 and -120, so a second call does not swing the doors
// any further.
void manejadorPanelBar::abrir(float duracion) {
    using namespace engine;
    if (panel) panel->setActive(false);
    if (puertaI) tween::rotateLocal(*puertaI, {0, kGiroPuerta, 0}, duracion);
    if (puertaD) tween::rotateLocal(*puertaD, {0, -kGiroPuerta, 0}, duracion);
}
