/*
 * Tunes the player's wave by changing the fields of its linea, which redraws itself from them. The
 * button flags move frequency and amplitude in update(), and comprobar() compares the result in
 * tenths; a match saves the key, sets resuelto, which stops the tuning, and reveals the clue.
 * start() rebuilds that solved state from the key, at the exact target values and without a fade.
 */
#include "game/dexterity/manejadorOndas.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorOndas, t) {
    using C = manejadorOndas;
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("onda", &C::onda);
    t.field("ondaOriginal", &C::ondaOriginal);
    t.field("subirFrecuencia", &C::subirFrecuencia);
    t.field("bajarFrecuencia", &C::bajarFrecuencia);
    t.field("subirAmplitud", &C::subirAmplitud);
    t.field("bajarAmplitud", &C::bajarAmplitud);
    t.field("sonido", &C::sonido);
    t.field("resuelto", &C::resuelto);
    t.field("pista", &C::pista);
    t.showsObject("pista");
    t.field("textos", &C::textos);
    t.op("comprobar", &C::comprobar);
}

using namespace engine;

// 1.27 and 1.34 both read as 13 and so match 1.3, while 1.36 reads as 14.
int manejadorOndas::decimas(float valor) {
    return static_cast<int>(std::nearbyint(valor * 10.0f));
}

bool manejadorOndas::coincide(float frecuencia, float amplitud) {
    return std::abs(decimas(frecuencia)) == decimas(kFrecuencia) &&
           std::abs(decimas(amplitud)) == decimas(kAmplitud);
}

void manejadorOndas::start() {
    // The panel may still be hidden, so inactive texts are looked for too; disabled ones are left
    // out, and mostrarPista() then does not touch them.
    if (pista && textos.empty())
        for (TextMesh* t : pista->getComponentsInChildren<TextMesh>(/*includeInactive*/ true))
            if (t->enabled()) textos.emplace_back(t);
    if (!sonido) sonido = object().getComponent<AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!resuelto) return;
    if (sonido) sonido->play();
    if (onda) {
        onda->movementSpeed = 0;
        onda->amplitude = kAmplitud;
        onda->frequency = kFrecuencia;
    }
    mostrarPista(0);
}

void manejadorOndas::update() {
    if (resuelto || !onda) return;
    const float dt = runtime().time().delta;
    // At 0.1 per second, going from 1 to a reading of 1.3 takes about 2.5 s, since values just
    // past 1.25 already round up to it.
    if (subirFrecuencia && onda->frequency < kLimite) onda->frequency += kPasoFrecuencia * dt;
    if (bajarFrecuencia && onda->frequency > -kLimite) onda->frequency -= kPasoFrecuencia * dt;
    if (subirAmplitud && onda->amplitude < kLimite) onda->amplitude += kPasoAmplitud * dt;
    if (bajarAmplitud && onda->amplitude > -kLimite) onda->amplitude -= kPasoAmplitud * dt;
}

void manejadorOndas::comprobar() {
    log("Comprobando");
    if (resuelto || !onda) return;
    if (!coincide(onda->frequency, onda->amplitude)) return;
    object().send("ActualizarLibreta");
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    resuelto = true;
    log("Completado BITCH");
    if (sonido) sonido->play();
    // The phase is time multiplied by this speed, so at 0 the wave jumps to its phase at second 0
    // and stays there.
    onda->movementSpeed = 0;
    mostrarPista(kFundido);
}

void manejadorOndas::mostrarPista(float duracion) {
    if (pista) pista->setActive(true);
    for (auto& t : textos) {
        if (!t) continue;
        if (duracion <= 0) {
            t->color.a = 1;
        } else {
            tween::fade(*t, 1, duracion);
        }
    }
}
