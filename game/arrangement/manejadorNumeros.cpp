/*
 * Turns a fuse entering or leaving the captor's trigger into valorActual and tells the controller
 * of each change. Objects not named kFusible are ignored in both directions, and mostrar updates
 * the light and the display together.
 */
#include "game/arrangement/manejadorNumeros.h"

#include <cstdio>
#include <cstdlib>

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "game/arrangement/controladorSumador.h"
#include "game/arrangement/numero.h"

REFUGIO_COMPONENT(manejadorNumeros, t) {
    using C = manejadorNumeros;
    t.field("valorActual", &C::valorActual);
    t.field("manejador", &C::manejador);
    t.field("luz", &C::luz);
    t.field("Encendido", &C::Encendido);
    t.field("Apagado", &C::Apagado);
    t.field("esSuma", &C::esSuma);
    t.field("pantalla", &C::pantalla);
}

std::string manejadorNumeros::formato(int decimas) {
    char texto[32];
    // The absolute value drops the sign of a subtracting captor: both 25 and -25 give "2.5".
    std::snprintf(texto, sizeof texto, "%.1f", std::abs(decimas) / 10.0);
    return texto;
}

void manejadorNumeros::onTriggerEnter(engine::Object& otro) {
    if (otro.name() != kFusible) return;
    auto* fusible = otro.getComponent<numero>();
    // A fuse without a numero component counts as 0.
    const int valor = fusible ? fusible->valor : 0;
    valorActual = esSuma ? valor : -valor;
    // valorActual is already set here, so the controller can read the new value.
    if (manejador) manejador->anotarCambio();
    // A fuse worth nothing counts, but does not light the captor.
    if (valor >= 1) mostrar(Encendido, valorActual);
}

void manejadorNumeros::onTriggerExit(engine::Object& otro) {
    if (otro.name() != kFusible) return;
    valorActual = 0;
    if (manejador) manejador->anotarCambio();
    mostrar(Apagado, 0);
}

void manejadorNumeros::mostrar(const engine::MaterialPtr& material, int decimas) {
    if (luz) luz->setSharedMaterial(material);
    if (pantalla) pantalla->text = formato(decimas);
}
