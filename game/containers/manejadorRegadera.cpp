/*
 * Starts a shower in a chain: animarAbierto fits and turns the handle, the end of the turn calls
 * ActivarEfectos, and that schedules Regresar, which moves the camera out and re-aims the clue's
 * view. restaurar reaches the running state directly through correr and apuntarPista, with no
 * camera move. The two routes share those helpers, so a change to the running state belongs there.
 */
#include "game/containers/manejadorRegadera.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorRegadera, t) {
    using C = manejadorRegadera;
    t.base<contenedorItem>();
    t.field("grifo", &C::grifo);
    t.field("sColocar", &C::sColocar);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("nodoNuevo", &C::nodoNuevo);
    t.field("volumenPista", &C::volumenPista);
    t.field("regresar", &C::regresar);
    t.field("efectoAgua", &C::efectoAgua);
    t.field("vapor", &C::vapor);
    t.field("pista", &C::pista);
    t.op("ActivarEfectos", &C::ActivarEfectos);
    t.op("Regresar", &C::Regresar);
}

using namespace engine;

namespace {
constexpr float kGrifoDentro = 0.1076f;  // local Z of the fitted handle
constexpr Vec3 kGiroGrifo{0, 0, 720};
constexpr float kAparicionPista = 3, kRetrasoPista = 2;
}  // namespace

void manejadorRegadera::correr() {
    if (efectoAgua) efectoAgua->play();
    if (sonido) sonido->play();
    if (vapor) vapor->play();
}

// Sets both the notebook flag and the target node, so the view never adds its page while still
// aimed at the old place.
void manejadorRegadera::apuntarPista() {
    if (!volumenPista) return;
    volumenPista->actualizaLibreta = true;
    volumenPista->nodo = nodoNuevo;
}

// The clue text is not faded in here: the page the re-aimed view adds keeps the clue. The
// handle is fitted, or the running shower would show none; its two turns end square.
void manejadorRegadera::restaurar() {
    mostrar(grifo, true);
    if (grifo) tween::moveLocalZ(*grifo, kGrifoDentro, 0);
    correr();
    apuntarPista();
}

void manejadorRegadera::ActivarEfectos() {
    correr();
    // The fade begins 2 s after the water, the same moment Regresar runs, and lasts until 5 s; the
    // clue is thus still appearing when the camera leaves.
    if (pista) tween::fade(*pista, 1, kAparicionPista).setDelay(kRetrasoPista);
    invoke(&manejadorRegadera::Regresar, kRetrasoRegresar);
}

void manejadorRegadera::Regresar() {
    if (regresar) regresar->regresar();
    apuntarPista();
}

void manejadorRegadera::animarAbierto() {
    sonarUnaVez(sColocar);
    mostrar(grifo, true);
    // Without a handle there is no turn to complete, so the effects are started directly.
    if (!grifo) {
        ActivarEfectos();
        return;
    }
    tween::moveLocalZ(*grifo, kGrifoDentro, 1).setEase(Ease::InOutQuart).setDelay(0.5f);
    // The handle slides in from 0.5 s to 1.5 s and turns from 1.6 s to 3.6 s, so the water starts
    // at 3.6 s. Turning must wait for the slide, or the handle would spin before it is seated.
    tween::turnBy(*grifo, kGiroGrifo, 2)
        .setEase(Ease::OutQuart)
        .setDelay(1.6f)
        .onComplete(this, &manejadorRegadera::ActivarEfectos);
}
