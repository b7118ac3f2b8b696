/*
 * Plays out the elevator controller, which needs a key and a radio. colocar() starts one timed
 * sequence per item; each lights its own row of lamps and ends in comprobar(). The sequence that
 * finds both items in place types the screen text, and the end of that text opens the doors. When
 * a model or the screen is absent, a timed call replaces the tween's callback, so the chain still
 * reaches its end. restaurar() sets up the finished state directly from the saved items.
 */
#include "game/mechanisms/manejadorControlador.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/terminals/pantallaTerminal.h"

REFUGIO_COMPONENT(manejadorControlador, t) {
    using C = manejadorControlador;
    t.base<receptorItems>();
    t.field("sRadio", &C::sRadio);
    t.field("llave", &C::llave);
    t.field("destinoLlave", &C::destinoLlave);
    t.field("radio", &C::radio);
    t.field("radioDestino", &C::radioDestino);
    t.field("puertaD", &C::puertaD);
    t.field("puertaI", &C::puertaI);
    t.field("pantalla", &C::pantalla);
    t.field("llaveSalvadoA", &C::llaveSalvadoA);
    t.field("llaveSalvadoB", &C::llaveSalvadoB);
    t.saveKey("llaveSalvadoA", true, true);
    t.saveKey("llaveSalvadoB", true, true);
    t.readsKey(C::kActivado);
    t.writesKey(C::kActivado);
    t.field("resueltoA", &C::resueltoA);
    t.field("resueltoB", &C::resueltoB);
    t.field("itemRequeridoA", &C::itemRequeridoA);
    t.field("itemRequeridoB", &C::itemRequeridoB);
    t.needsItem("itemRequeridoA").needsItem("itemRequeridoB");
    t.field("volumenAbierto", &C::volumenAbierto);
    t.showsObject("volumenAbierto");
    t.field("colorTexto", &C::colorTexto);
    t.field("regresar", &C::regresar);
    t.field("lucesArriba", &C::lucesArriba);
    t.field("lucesAbajo", &C::lucesAbajo);
    t.field("newMaterial", &C::newMaterial);
    t.op("removerRadio", &C::removerRadio);
    t.op("repSonidoRadio", &C::repSonidoRadio);
    t.op("corutinaArriba", &C::corutinaArriba);
    t.op("corutinaAbajo", &C::corutinaAbajo);
    t.op("usarLlave", &C::usarLlave);
    t.op("usarRadio", &C::usarRadio);
    t.op("abrirElevador", &C::abrirElevador);
    t.op("comprobar", &C::comprobar);
}

using namespace engine;

std::vector<receptorItems::Requerido> manejadorControlador::requeridos() {
    return {{itemRequeridoA, llaveSalvadoA, resueltoA}, {itemRequeridoB, llaveSalvadoB, resueltoB}};
}

void manejadorControlador::colocar(size_t i) {
    // Follows the order of requeridos(): 0 is the key, 1 the radio.
    if (i == 0)
        usarLlave();
    else
        usarRadio();
}

void manejadorControlador::usarLlave() {
    log("llaveUsada");
    mostrarObjeto(llave, true);
    if (!llave) {
        // No key model: the lamps and the check still come when the key would have turned.
        invoke(&manejadorControlador::corutinaArriba, kRetrasoColocar + kDuracionColocar);
        invoke(&manejadorControlador::comprobar, kRetrasoGiroLlave + kDuracionGiroLlave);
        return;
    }
    // Without a target the key moves to where it already is, so the tween still runs its time and
    // its callback lights the lamps.
    const Vec3 destino = destinoLlave ? destinoLlave->position() : llave->position();
    tween::move(*llave, destino, kDuracionColocar)
        .setEase(Ease::InOutQuart)
        .setDelay(kRetrasoColocar)
        .onComplete(this, &manejadorControlador::corutinaArriba);
    // A full turn leaves the key facing as it began, which is why restaurar() only has to set its
    // position. The check hangs on this tween, not on the move.
    tween::turnBy(*llave, {0, 360, 0}, kDuracionGiroLlave)
        .setDelay(kRetrasoGiroLlave)
        .onComplete(this, &manejadorControlador::comprobar);
}

void manejadorControlador::usarRadio() {
    mostrarObjeto(radio, true);
    if (radio) {
        const Vec3 destino = radioDestino ? radioDestino->position() : radio->position();
        const Quat giro = radioDestino ? radioDestino->rotation() : radio->rotation();
        tween::move(*radio, destino, kDuracionColocar)
            .setEase(Ease::InOutQuart)
            .setDelay(kRetrasoColocar);
        // Runs alongside the move with the same delay and duration. Only this one carries the
        // callback, so the sound and the lamps start once.
        tween::rotate(*radio, giro, kDuracionColocar)
            .setEase(Ease::InOutQuart)
            .setDelay(kRetrasoColocar)
            .onComplete(this, &manejadorControlador::repSonidoRadio);
    } else {
        invoke(&manejadorControlador::repSonidoRadio, kRetrasoColocar + kDuracionColocar);
    }
    log("Radio Usado");
}

void manejadorControlador::repSonidoRadio() {
    sonarUnaVez(sRadio);
    corutinaAbajo();
    // The radio stays visible for kEsperaRadio after its sound starts; its check waits until it
    // has been put away.
    invoke(&manejadorControlador::removerRadio, kEsperaRadio);
}

void manejadorControlador::removerRadio() {
    mostrarObjeto(radio, false);
    comprobar();
}

void manejadorControlador::corutinaArriba() {
    startSequence(ChangeMaterials());
}

void manejadorControlador::corutinaAbajo() {
    startSequence(ChangeMaterialsB());
}

Sequence manejadorControlador::ChangeMaterials() {
    return encender(lucesArriba, kPasoArriba);
}

Sequence manejadorControlador::ChangeMaterialsB() {
    return encender(lucesAbajo, kPasoAbajo);
}

// The list is taken by value on purpose: the coroutine keeps its own copy across the waits,
// whatever happens to the caller's. The first lamp lights at once and the rest one paso apart, so
// four lamps light at 0, 1, 2 and 3 times paso.
Sequence manejadorControlador::encender(std::vector<Ref<MeshRenderer>> luces, float paso) {
    for (const Ref<MeshRenderer>& luz : luces) {
        if (luz && newMaterial) luz->setSharedMaterial(newMaterial);
        // Waits after an empty entry too, so a gap in the list does not shift the lamps that
        // follow.
        co_await wait(paso);
    }
}

// The restoring counterpart of encender(): the same material on the whole row, with no waits.
void manejadorControlador::encenderTodas(const std::vector<Ref<MeshRenderer>>& luces) {
    for (const Ref<MeshRenderer>& luz : luces)
        if (luz && newMaterial) luz->setSharedMaterial(newMaterial);
}

void manejadorControlador::comprobar() {
    // Both item sequences end here; when both items were used close together, only the
    // first end activates.
    if (!resueltoA || !resueltoB || resuelto) return;
    // Set before the text starts, since the other item's sequence may call comprobar() again while
    // it is being typed.
    resuelto = true;
    if (pantalla) {
        pantalla->color = colorTexto;
        escribirPantalla(*pantalla, mensajeAbierto, kDuracionTexto)
            .onComplete(this, &manejadorControlador::abrirElevador);
    } else {
        // Keeps the opening at the same moment it would have with a screen.
        invoke(&manejadorControlador::abrirElevador, kDuracionTexto);
    }
    if (sonido) sonido->play();
    // Recorded as the text starts, not when the doors open, so leaving during the typing does not
    // lose the activation.
    guardar(kActivado);
}

void manejadorControlador::abrirElevador() {
    // Part of the live opening only; restaurar() repeats the doors and the volume but not this
    // call.
    if (regresar) regresar->regresar();
    abrirPuertas(kDuracionPuertas, kRetrasoPuertas);
    mostrarObjeto(volumenAbierto, true);
}

// The two doors turn by the same angle in opposite directions. Zero for both arguments, as
// restaurar() passes, puts them open with no travel or delay.
void manejadorControlador::abrirPuertas(float duracion, float retrasoPuertas) {
    if (puertaI)
        tween::rotateLocal(*puertaI, {0, kGiroPuerta, 0}, duracion)
            .setEase(Ease::OutBack)
            .setDelay(retrasoPuertas);
    if (puertaD)
        tween::rotateLocal(*puertaD, {0, -kGiroPuerta, 0}, duracion)
            .setEase(Ease::OutBack)
            .setDelay(retrasoPuertas);
}

void manejadorControlador::restaurar() {
    if (resueltoA) {
        mostrarObjeto(llave, true);
        // The tween that carried the key is not played again, so the key is put at its destination
        // directly.
        if (llave && destinoLlave) llave->setPosition(destinoLlave->position());
        encenderTodas(lucesArriba);
    }
    if (resueltoB) encenderTodas(lucesAbajo);  // the radio stays put away
    // With one item placed, only its own part is restored and the controller goes on waiting for
    // the other.
    if (!resueltoA || !resueltoB) return;
    resuelto = true;
    if (pantalla) pantalla->text = mensajeAbierto;
    abrirPuertas(0, 0);
    mostrarObjeto(volumenAbierto, true);
    // Both items in place but the scene was left before the activation was recorded: the
    // elevator stands open, so the hints must know it.
    if (!runtime().store().has(kActivado)) guardar(kActivado);
}
