/*
 * Opens a gate on a click, provided its circuit is solved, and remembers that it is open. onClick
 * does the checking and abrir the moving and saving; abrir is also registered as an operation, and
 * called that way it does not consult the circuit. start reads the saved flag and places the gate
 * without a tween.
 */
#include "game/containers/manejadorPortonGaraje.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPortonGaraje, t) {
    using C = manejadorPortonGaraje;
    t.field("sonido", &C::sonido);
    t.field("porton", &C::porton);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("manejador", &C::manejador);
    t.field("regresar", &C::regresar);
    t.field("sError", &C::sError);
    t.field("resuelto", &C::resuelto);
    t.op("abrir", &C::abrir);
}

using namespace engine;

namespace {
// Where an open gate stands in the garage.
constexpr Vec3 kPosicionAbierta{22.122f, manejadorPortonGaraje::kAltoAbierto, 6.975f};
}  // namespace

void manejadorPortonGaraje::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    // Sets all three coordinates, whereas abrir changes only the height; X and Z here must
    // therefore match where the closed gate stands.
    if (resuelto && porton) porton->setLocalPosition(kPosicionAbierta);
}

void manejadorPortonGaraje::onClick() {
    // A gate with no circuit assigned counts as unpowered and stays shut.
    if (!manejador || !manejador->resuelto) {
        if (sonido && sError) sonido->playOneShot(sError);
        return;
    }
    if (regresar) regresar->regresar();
    abrir();
}

void manejadorPortonGaraje::abrir() {
    if (sonido) sonido->play();
    if (porton) tween::moveLocalY(*porton, kAltoAbierto, kDuracion).setEase(Ease::InOutQuad);
    // State and save are written as the move begins, not after its 4 s, so leaving while the gate
    // is still rising finds it open next time.
    resuelto = true;
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
}
