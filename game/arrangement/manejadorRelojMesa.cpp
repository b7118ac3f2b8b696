/*
 * Checks the wheels' sensors after a turn and, the first time all are active, shows the content
 * and view, saves the flag, starts the frame's delayed rise and sends the player back. At a later
 * visit start rebuilds the same end state from the flag, with mostrar shared by both paths.
 */
#include "game/arrangement/manejadorRelojMesa.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/exploration/manejadorRegresar.h"

REFUGIO_COMPONENT(manejadorRelojMesa, t) {
    using C = manejadorRelojMesa;
    t.field("sonido", &C::sonido);
    t.field("resuelto", &C::resuelto);
    t.field("sensores", &C::sensores);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("regresar", &C::regresar);
    t.field("contenido", &C::contenido);
    t.field("volumen", &C::volumen);
    t.field("cuadro", &C::cuadro);
    t.showsObject("contenido");
    t.showsObject("volumen");
    t.op("comprobar", &C::comprobar);
    t.op("rSonido", &C::rSonido);
}

void manejadorRelojMesa::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!resuelto) return;
    mostrar();
    if (cuadro) {
        // Only the height changes; x and z stay as they were, and without a tween rSonido is not
        // called.
        engine::Vec3 p = cuadro->localPosition();
        p.y = kCuadroArriba;
        cuadro->setLocalPosition(p);
    }
}

void manejadorRelojMesa::comprobar() {
    if (resuelto || !sensorPosicion::todosActivos(*this, sensores)) return;
    mostrar();
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    resuelto = true;
    // The rise starts 1 s after the solution and lasts 2 s, so it ends at 3 s. The sound hangs on
    // its start, so a clock without a frame stays silent.
    if (cuadro)
        engine::tween::moveLocalY(*cuadro, kCuadroArriba, kDuracionCuadro)
            .setEase(engine::Ease::InOutBack)
            .setDelay(kRetrasoCuadro)
            .onStart(this, &manejadorRelojMesa::rSonido);
    if (regresar) regresar->regresar();
    log("Reloj Resuelto");
}

void manejadorRelojMesa::rSonido() {
    if (sonido) sonido->play();
}

void manejadorRelojMesa::mostrar() {
    if (contenido) contenido->setActive(true);
    if (volumen) volumen->setActive(true);
}
