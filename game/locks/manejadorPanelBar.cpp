#include "game/locks/manejadorPanelBar.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPanelBar, t) {
    t.field("pantalla", &manejadorPanelBar::pantalla);
    t.field("numeroActual", &manejadorPanelBar::numeroActual);
    t.field("numero", &manejadorPanelBar::numero);
    t.field("botonRegresar", &manejadorPanelBar::botonRegresar);
    t.field("puertaI", &manejadorPanelBar::puertaI);
    t.field("puertaD", &manejadorPanelBar::puertaD);
    t.field("panel", &manejadorPanelBar::panel);
    t.field("sonido", &manejadorPanelBar::sonido);
    t.field("resuelto", &manejadorPanelBar::resuelto);
    t.field("sResolver", &manejadorPanelBar::sResolver);
    t.readsKey(manejadorPanelBar::kLlave);
    t.writesKey(manejadorPanelBar::kLlave);
    t.op("actualizarNumero", &manejadorPanelBar::actualizarNumero);
    t.op("resolver", &manejadorPanelBar::resolver);
    t.op("regresar", &manejadorPanelBar::regresar);
    t.op("comprobar", &manejadorPanelBar::comprobar);
}

void manejadorPanelBar::anotar(const std::string& texto) {
    // A fifth press starts a new group: the code must fill one whole group.
    if (numeroActual.size() >= kGrupo) numeroActual.clear();
    numeroActual += texto;
    if (pantalla) pantalla->text = numeroActual + kRelleno;
}

void manejadorPanelBar::alResolver() {
    sonarUnaVez(sResolver);
    invoke("regresar", kRetrasoRegresar);
    invoke("resolver", kRetrasoResolver);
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

void manejadorPanelBar::abrir(float duracion) {
    using namespace engine;
    if (panel) panel->setActive(false);
    if (puertaI) tween::rotateLocal(*puertaI, {0, kGiroPuerta, 0}, duracion);
    if (puertaD) tween::rotateLocal(*puertaD, {0, -kGiroPuerta, 0}, duracion);
}
