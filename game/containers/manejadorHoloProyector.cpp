/*
 * Feeds a projector its cartridge and hands the clicks over to the projector's controls.
 * animarAbierto slides the cartridge in and lets the end of that move call proyectar, while
 * restaurar sets the same end state with a zero-length move and without calling proyectar, so the
 * insertion sound is not replayed.
 */
#include "game/containers/manejadorHoloProyector.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorHoloProyector, t) {
    using C = manejadorHoloProyector;
    t.base<contenedorItem>();
    t.field("cartucho", &C::cartucho);
    t.field("sInsertar", &C::sInsertar);
    t.field("proyeccion", &C::proyeccion);
    t.field("volumenControles", &C::volumenControles);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.showsObject("volumenControles");
    t.op("proyectar", &C::proyectar);
}

using namespace engine;

namespace {
constexpr float kCartuchoDentro = 0.15f;  // local Y
}  // namespace

void manejadorHoloProyector::habilitarControles() {
    // Its own volume gives way to the controls'.
    mostrar(volumenControles, true);
    apagarVolumen();
}

void manejadorHoloProyector::restaurar() {
    mostrar(cartucho, true);
    if (cartucho) tween::moveLocalY(*cartucho, kCartuchoDentro, 0);
    habilitarControles();
    mostrar(proyeccion, true);
}

void manejadorHoloProyector::proyectar() {
    sonarUnaVez(sInsertar);
    mostrar(proyeccion, true);
}

void manejadorHoloProyector::animarAbierto() {
    sonar();
    mostrar(cartucho, true);
    // The hologram waits for the end of the 1 s slide. With no cartridge there is no move to
    // complete, so proyectar is called directly or the hologram would not show.
    if (cartucho)
        tween::moveLocalY(*cartucho, kCartuchoDentro, 1)
            .setEase(Ease::InOutQuad)
            .onComplete(this, &manejadorHoloProyector::proyectar);
    else
        proyectar();
    // Not chained to the slide: the controls become active at once, up to 1 s before the hologram
    // appears.
    habilitarControles();
}
