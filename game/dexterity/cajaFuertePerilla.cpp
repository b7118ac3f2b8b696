/*
 * Turns a safe's dial while a button flag is set and gathers the names of the marks it meets into
 * clave. update() only rotates; onTriggerEnter() spends the mark that was met and has comprobar()
 * judge the whole string. The verdict leaves things as they are, calls the derived safe's abrir(),
 * or goes through reiniciar() back to no letters and live marks.
 */
#include "game/dexterity/cajaFuertePerilla.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/locks/juezSecuencia.h"

REFUGIO_COMPONENT(cajaFuertePerilla, t) {
    using C = cajaFuertePerilla;
    t.field("llaveSalvado", &C::llaveSalvado);
    t.field("resuelto", &C::resuelto);
    t.field("contenidos", &C::contenidos);
    t.showsObject("contenidos");
    t.field("velocidad", &C::velocidad);
    t.field("perilla", &C::perilla);
    t.field("clave", &C::clave);
    t.field("padre", &C::padre);
    t.field("sensores", &C::sensores);
    t.field("moverIzquierda", &C::moverIzquierda);
    t.field("moverDerecha", &C::moverDerecha);
    t.op("comprobar", &C::comprobar);
    t.op("reiniciar", &C::reiniciar);
    t.checks([](const cajaFuertePerilla& c, const engine::ContentReport& report) {
        // Every letter of the order must be a mark's name, or the safe never opens.
        for (char letra : std::string(c.secuencia())) {
            const bool hay = std::any_of(c.sensores.begin(), c.sensores.end(), [&](auto& s) {
                return s && s->name() == std::string(1, letra);
            });
            if (!hay) report("sensores", std::string("no mark named \"") + letra + "\"");
        }
    });
}

using namespace engine;

namespace {
void pintar(Object& marca, const Color& color) {
    for (MeshRenderer* r : marca.getComponentsInChildren<MeshRenderer>(true))
        r->material().color = color;
}
// Switches the colliders on the mark itself only, while pintar() also reaches the renderers of its
// children, inactive ones included.
void habilitar(Object& marca, bool si) {
    for (auto& c : marca.components())
        if (auto* v = dynamic_cast<Collider*>(c.get())) v->setEnabled(si);
}
}  // namespace

void cajaFuertePerilla::update() {
    if (!perilla) return;
    const float dt = runtime().time().delta;
    // The two turns add up, so both buttons held cancel out. At 30 degrees per second a frame of
    // 0.02 s turns the dial 0.6 degrees.
    float giro = 0;
    if (moverIzquierda) giro -= velocidad * dt;
    if (moverDerecha) giro += velocidad * dt;
    if (moverIzquierda || moverDerecha)
        perilla->setLocalRotation(perilla->localRotation() * quatFromEuler({0, 0, giro}));
}

void cajaFuertePerilla::onTriggerEnter(Object& otro) {
    // Only the marks count: any other volume near the dial is not a letter.
    const bool marca =
        std::any_of(sensores.begin(), sensores.end(), [&](auto& s) { return s.get() == &otro; });
    if (!marca) return;
    clave += otro.name();
    // The mark is spent before the judgement: a wrong letter makes comprobar() revive every mark,
    // this one included, and disabling it afterwards would leave it dead.
    pintar(otro, Color(0, 1, 0, 1));
    habilitar(otro, false);
    comprobar();
}

// With the order "DBAC", "DB" goes on, "DBAC" opens and "DA" starts over; the wrong letter is not
// kept as a new first one.
void cajaFuertePerilla::comprobar() {
    const Juicio j = juzgarSecuencia(clave, secuencia());
    if (j.sigue()) {
        log("Paso" + std::to_string(j.pasos));
    } else if (j.completo()) {
        abrir();
    } else {
        reiniciar();
    }
}

void cajaFuertePerilla::reiniciar() {
    for (auto& s : sensores) {
        if (!s) continue;
        habilitar(*s, true);
        pintar(*s, Color(1, 1, 1, 1));
    }
    clave.clear();
}

void cajaFuertePerilla::mostrarContenidos() {
    for (auto& o : contenidos)
        if (o) o->setActive(true);
}
