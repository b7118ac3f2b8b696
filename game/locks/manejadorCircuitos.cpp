/*
 * Judges the order in which the levers are thrown, comparing claveActual with the wanted order
 * after each throw. A right step lights its lamp, a wrong one resets the whole panel, and the last
 * right one makes ActivarEnergia save the flag and turn the main lever. The small levers' own
 * state lives in their moverPalanca, whose activo flag decides which of them reiniciar sends back.
 * start poses a solved panel at once from the store.
 */
#include "game/locks/manejadorCircuitos.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/locks/juezSecuencia.h"
#include "game/locks/moverPalanca.h"

REFUGIO_COMPONENT(manejadorCircuitos, t) {
    using C = manejadorCircuitos;
    t.field("botones", &C::botones);
    t.field("palancas", &C::palancas);
    t.field("activo", &C::activo);
    t.field("Inactivo", &C::Inactivo);
    t.field("Palanca", &C::Palanca);
    t.field("clave", &C::clave);
    t.field("claveActual", &C::claveActual);
    t.field("animando", &C::animando);
    t.field("sonido", &C::sonido);
    t.field("resuelto", &C::resuelto);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.op("comprobar", &C::comprobar);
    t.op("reiniciar", &C::reiniciar);
    t.op("ActivarEnergia", &C::ActivarEnergia);
    t.op("liberar", &C::liberar);
}

using namespace engine;

void manejadorCircuitos::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!resuelto) return;
    if (Palanca) Palanca->setLocalEulerAngles({0, 0, kGiroPrincipal});
    for (auto& p : palancas) {
        if (!p) continue;
        // A duration of 0 applies the turn without animation, added to the angle the lever has in
        // the scene.
        tween::turnBy(*p, {0, 0, kGiroPalanca}, 0);
        if (auto* m = p->getComponent<moverPalanca>()) m->activo = true;
    }
    for (auto& b : botones) pintar(b, activo);
}

void manejadorCircuitos::comprobar() {
    log("Comprobando");
    log(std::to_string(claveActual.size()));
    // The panel's order is that of its six levers.
    const Juicio j = juzgarSecuencia(claveActual, std::string_view(clave).substr(0, kPalancas));
    if (j.error()) {
        reiniciar();
        return;
    }
    // Steps count from 1 and lamps from 0: two right levers light botones[1]. A count of 0 would
    // wrap to a huge index, which encender's range check turns away.
    encender(j.pasos - 1);
    log("Paso" + std::to_string(j.pasos));
    if (j.completo()) ActivarEnergia();
}

void manejadorCircuitos::reiniciar() {
    claveActual.clear();
    for (auto& p : palancas) {
        if (!p) continue;
        // Only levers marked as thrown are sent back; one still at rest is left alone.
        if (auto* m = p->getComponent<moverPalanca>(); m && m->activo) m->regresar();
    }
    for (auto& b : botones) pintar(b, Inactivo);
}

void manejadorCircuitos::ActivarEnergia() {
    if (sonido) sonido->play();
    resuelto = true;
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    // Relative, while start sets 180 as an absolute angle; the two agree for a main lever that
    // rests at 0.
    if (Palanca)
        tween::turnBy(*Palanca, {0, 0, kGiroPrincipal}, kDuracionPrincipal)
            .setEase(Ease::InOutExpo);
}

void manejadorCircuitos::encender(size_t lampara) {
    // A panel may have fewer lamps than levers; the steps beyond them simply light nothing.
    if (lampara < botones.size()) pintar(botones[lampara], activo);
}

void manejadorCircuitos::pintar(const Ref<Object>& lampara, const MaterialPtr& m) {
    if (!lampara || !m) return;
    if (auto* r = lampara->getComponent<MeshRenderer>()) r->setSharedMaterial(m);
}
