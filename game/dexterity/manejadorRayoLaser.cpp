/*
 * Keeps a laser's selected position and colour as two indices and checks them when it is fired.
 * The selector methods advance an index and call iluminar to redraw the beam; Comprobar compares
 * both with the winning pair and calls cambiazo on a hit. The cake must already be in place, which
 * comes either from animarAbierto during play or from the store in start. The exchange is stored
 * under its own key, so a later load shows the gun in place of the cake.
 */
#include "game/dexterity/manejadorRayoLaser.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(manejadorRayoLaser, t) {
    using C = manejadorRayoLaser;
    t.field("sonido", &C::sonido);
    t.field("luces", &C::luces);
    t.field("posActual", &C::posActual);
    t.field("matActual", &C::matActual);
    t.field("materiales", &C::materiales);
    t.field("apagado", &C::apagado);
    t.field("pastel", &C::pastel);
    t.field("pistola", &C::pistola);
    t.showsObject("pistola");
    t.field("sCambiar", &C::sCambiar);
    t.field("sError", &C::sError);
    t.field("sColocar", &C::sColocar);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.readsKey(C::kIntercambiado);
    t.writesKey(C::kIntercambiado);
    t.field("pastelColocado", &C::pastelColocado);
    t.field("pastelIntercambiado", &C::pastelIntercambiado);
    t.op("cambiarPosicion", &C::cambiarPosicion);
    t.op("cambiarColor", &C::cambiarColor);
    t.op("Comprobar", &C::Comprobar);
    t.op("cambiazo", &C::cambiazo);
    t.op("animarAbierto", &C::animarAbierto);
    // The winning indices must be reachable: with three positions posActual runs from 0 to 2 and
    // can never equal kPosicion, which is 3.
    t.checks([](const manejadorRayoLaser& c, const engine::ContentReport& report) {
        // The winning shot is the fourth position and the fifth colour.
        if (c.luces.size() < C::kPosiciones)
            report("luces", std::to_string(c.luces.size()) + " positions: the laser needs " +
                                std::to_string(C::kPosiciones) + " at least");
        if (c.materiales.size() < C::kColores)
            report("materiales", std::to_string(c.materiales.size()) +
                                     " colours: the laser needs " + std::to_string(C::kColores) +
                                     " at least");
    });
}

using namespace engine;

// The two saved stages are applied in order. After an exchange both keys can be true, so the first
// block shows the cake and the second hides it again and shows the gun. Swapping the blocks would
// bring the cake back beside the gun.
void manejadorRayoLaser::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    Store& store = runtime().store();
    pastelColocado = !llaveSalvado.empty() && store.getBool(llaveSalvado, false);
    if (pastelColocado) {
        if (pastel) pastel->setActive(true);
        volumenPropio(false);
    }
    pastelIntercambiado = store.getBool(kIntercambiado, false);
    if (pastelIntercambiado) {
        volumenPropio(false);
        if (pastel) pastel->setActive(false);
        if (pistola) pistola->setActive(true);
    }
}

// The selectors and Comprobar ask this first. It guarantees non-empty lists, so the size minus one
// in the wrap-around below is at least 0.
bool manejadorRayoLaser::armado() const {
    if (!luces.empty() && !materiales.empty()) return true;
    log("manejadorRayoLaser: " + std::to_string(luces.size()) + " positions and " +
        std::to_string(materiales.size()) + " colours; the laser does nothing");
    return false;
}

void manejadorRayoLaser::cambiarPosicion() {
    if (!armado()) return;
    if (sonido) sonido->play();
    // Wraps after the last entry: with four positions the index goes 0, 1, 2, 3, 0. The >= also
    // brings an index beyond the list back to 0.
    posActual = posActual >= static_cast<int>(luces.size()) - 1 ? 0 : posActual + 1;
    iluminar();
}

void manejadorRayoLaser::cambiarColor() {
    if (!armado()) return;
    if (sonido) sonido->play();
    matActual = matActual >= static_cast<int>(materiales.size()) - 1 ? 0 : matActual + 1;
    iluminar();
}

// Every position is darkened before one is lit, so the previous beam never stays on. An index
// outside its list leaves the whole row dark.
void manejadorRayoLaser::iluminar() {
    for (auto& l : luces)
        if (l) l->setSharedMaterial(apagado);
    if (posActual < 0 || posActual >= static_cast<int>(luces.size())) return;
    if (matActual < 0 || matActual >= static_cast<int>(materiales.size())) return;
    if (auto& l = luces[static_cast<size_t>(posActual)]) {
        l->setSharedMaterial(materiales[static_cast<size_t>(matActual)]);
    }
}

void manejadorRayoLaser::Comprobar() {
    if (!armado()) return;
    // From the default indices 0 and 0, three position presses and four colour presses give the
    // winning 3 and 4. Without the cake even that pair counts as a miss.
    if (pastelColocado && matActual == kColor && posActual == kPosicion) {
        log("Resuelto bitch x3");
        cambiazo();
    } else {
        if (sonido && sError) sonido->playOneShot(sError);
        log("MIA MIA MIA MIAUUU");
    }
}

void manejadorRayoLaser::cambiazo() {
    if (sonido && sCambiar) sonido->playOneShot(sCambiar);
    if (pastel) pastel->setActive(false);
    if (pistola) pistola->setActive(true);
    runtime().store().setBool(kIntercambiado, true);
}

// Does not write llaveSalvado itself; start only reads that key. The device's own colliders go off
// once the cake is on it.
void manejadorRayoLaser::animarAbierto() {
    if (sonido && sColocar) sonido->playOneShot(sColocar);
    pastelColocado = true;
    if (pastel) pastel->setActive(true);
    volumenPropio(false);
}

void manejadorRayoLaser::volumenPropio(bool habilitado) {
    // Goes through the components of this object alone, so colliders on child objects, such as
    // those of separate buttons, keep their state.
    for (auto& c : object().components())
        if (auto* v = dynamic_cast<Collider*>(c.get())) v->setEnabled(habilitado);
}
