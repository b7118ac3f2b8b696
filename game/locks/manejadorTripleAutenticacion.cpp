/*
 * Gathers three independent factors and unlocks on the check that finds them together. The two
 * items come in through colocar, the code through actualizarClave and then comprobarClave; each
 * path raises its own flag, lights its screen and ends in comprobarTripleAutenticacion, which
 * returns early while a flag is missing. restaurar relights the screens from the flags and, with
 * all three up, sets resuelto itself so that the unlock is not played again.
 */
#include "game/locks/manejadorTripleAutenticacion.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/locks/cerraduraCodigo.h"

REFUGIO_COMPONENT(manejadorTripleAutenticacion, t) {
    using C = manejadorTripleAutenticacion;
    t.base<receptorItems>();
    t.field("sDesbloquear", &C::sDesbloquear);
    t.field("sHuella", &C::sHuella);
    t.field("sCamara", &C::sCamara);
    t.field("huellaColocada", &C::huellaColocada);
    t.field("CamaraActivada", &C::CamaraActivada);
    t.field("codigoIngresado", &C::codigoIngresado);
    t.field("manoRobotica", &C::manoRobotica);
    t.needsItem("manoRobotica");
    t.field("fotoCarnet", &C::fotoCarnet);
    t.needsItem("fotoCarnet");
    t.field("llaveSalvadoHuella", &C::llaveSalvadoHuella);
    t.saveKey("llaveSalvadoHuella", true, true);
    t.field("llaveSalvadoCamara", &C::llaveSalvadoCamara);
    t.saveKey("llaveSalvadoCamara", true, true);
    t.field("llaveSalvadoCodigo", &C::llaveSalvadoCodigo);
    t.saveKey("llaveSalvadoCodigo", true, true);
    t.writesKey("estudioAbierto");
    t.field("clave", &C::clave);
    t.field("claveActual", &C::claveActual);
    t.field("manoRobot", &C::manoRobot);
    t.field("fotografia", &C::fotografia);
    t.field("destinoFotografia", &C::destinoFotografia);
    t.field("pantallaHuella", &C::pantallaHuella);
    t.field("pantallaCodigo", &C::pantallaCodigo);
    t.field("pantallaCamara", &C::pantallaCamara);
    t.field("encendida", &C::encendida);
    t.field("volumenAbierto", &C::volumenAbierto);
    t.showsObject("volumenAbierto");
    t.field("regresar", &C::regresar);
    t.field("mCargando", &C::mCargando);
    t.field("mensajeCargando", &C::mensajeCargando);
    t.op("InteractuarMano", &C::InteractuarMano);
    t.op("ocultarMano", &C::ocultarMano);
    t.op("colocarHuella", &C::colocarHuella);
    t.op("actualizarClave", &C::actualizarClave);
    t.op("comprobarClave", &C::comprobarClave);
    t.op("ocultarFoto", &C::ocultarFoto);
    t.op("colocarFoto", &C::colocarFoto);
    t.op("abrirPuerta", &C::abrirPuerta);
    t.op("comprobarTripleAutenticacion", &C::comprobarTripleAutenticacion);
}

using namespace engine;

void manejadorTripleAutenticacion::seleccionarIdioma() {
    receptorItems::seleccionarIdioma();
    seleccionarTexto(mCargando, mensajeCargando);
}

std::vector<receptorItems::Requerido> manejadorTripleAutenticacion::requeridos() {
    // Each entry ties an item to its save key and its flag. colocar tells the two apart by
    // position, 0 for the hand and otherwise the photograph, so reordering this list means
    // changing colocar as well.
    return {{manoRobotica, llaveSalvadoHuella, huellaColocada},
            {fotoCarnet, llaveSalvadoCamara, CamaraActivada}};
}

void manejadorTripleAutenticacion::colocar(size_t i) {
    if (i == 0) {
        log("Colocando Huella");
        colocarHuella();
    } else {
        log("Mostrando Foto");
        colocarFoto();
    }
}

void manejadorTripleAutenticacion::restaurar() {
    // An empty key means not entered, without asking the store. Only the code's flag is read here;
    // the two item flags must already hold their saved values when this runs.
    codigoIngresado =
        !llaveSalvadoCodigo.empty() && runtime().store().getBool(llaveSalvadoCodigo, false);
    if (huellaColocada) encender(pantallaHuella);
    if (CamaraActivada) encender(pantallaCamara);
    if (codigoIngresado) encender(pantallaCodigo);
    if (huellaColocada && CamaraActivada && codigoIngresado) {
        // Unlocked on an earlier visit: for good, and without replaying the unlock.
        resuelto = true;
        if (volumenAbierto) volumenAbierto->setActive(true);
    }
}

void manejadorTripleAutenticacion::encender(const Ref<MeshRenderer>& pantalla) {
    // A panel with no screen or no lit material set simply stays dark; the factor still counts.
    if (pantalla && encendida) pantalla->setSharedMaterial(encendida);
}

void manejadorTripleAutenticacion::colocarHuella() {
    // The flag goes up now, but the screen and this factor's own check wait about a second for
    // InteractuarMano. A check started by another factor in that second already counts the hand.
    huellaColocada = true;
    if (!manoRobot) {
        // With no hand to move, a timer stands in for the one-second movement, so the screen, the
        // sound and the check still come.
        invoke(&manejadorTripleAutenticacion::InteractuarMano, 1);
        return;
    }
    manoRobot->setActive(true);
    tween::moveLocalZ(*manoRobot, 0.08f, 1)
        .setEase(Ease::InOutQuart)
        .onComplete(this, &manejadorTripleAutenticacion::InteractuarMano);
    // Both movements are set up together, so this delay runs from the same moment as the first
    // one: the hand reaches 0.08 at 1 s, rests until 2 s, draws back to 0.1 by 3 s and is then
    // hidden.
    tween::moveLocalZ(*manoRobot, 0.1f, 1)
        .setEase(Ease::InOutQuart)
        .setDelay(2)
        .onComplete(this, &manejadorTripleAutenticacion::ocultarMano);
}

void manejadorTripleAutenticacion::InteractuarMano() {
    encender(pantallaHuella);
    sonarUnaVez(sHuella);
    comprobarTripleAutenticacion();
}

void manejadorTripleAutenticacion::ocultarMano() {
    if (manoRobot) manoRobot->setActive(false);
}

void manejadorTripleAutenticacion::colocarFoto() {
    CamaraActivada = true;
    if (fotografia) {
        fotografia->setActive(true);
        if (destinoFotografia) {
            tween::move(*fotografia, destinoFotografia->position(), 1.5f)
                .setEase(Ease::InOutQuart)
                .setDelay(0.5f);
            tween::rotate(*fotografia, destinoFotografia->rotation(), 1.5f)
                .setEase(Ease::InOutQuart)
                .setDelay(0.5f);
        }
    }
    // The flight takes 0.5 s of delay and 1.5 s of movement, so the photograph rests at its
    // destination from 2 s until it is hidden at 3 s. The timer runs even without a photograph,
    // because ocultarFoto also lights the screen and makes the check.
    invoke(&manejadorTripleAutenticacion::ocultarFoto, kOcultarFoto);
    sonarUnaVez(sCamara);
}

void manejadorTripleAutenticacion::ocultarFoto() {
    if (fotografia) fotografia->setActive(false);
    encender(pantallaCamara);
    comprobarTripleAutenticacion();
}

void manejadorTripleAutenticacion::actualizarClave(const std::string& numero) {
    // Nothing in this class empties the entry; it grows key by key until codigoIngresado makes the
    // keys stop sending.
    claveActual += numero;
}

void manejadorTripleAutenticacion::comprobarClave() {
    if (!cerraduraCodigo::contiene(claveActual, clave)) return;
    // A key that comes to rest after the code was found can pass through here again; repeating the
    // flag, the light and the save changes nothing, and resuelto keeps the unlock from repeating.
    codigoIngresado = true;
    encender(pantallaCodigo);
    guardar(llaveSalvadoCodigo);
    comprobarTripleAutenticacion();
}

void manejadorTripleAutenticacion::comprobarTripleAutenticacion() {
    log("comprobando");
    // Once unlocked, later checks (a key back at rest, the photo's screen) change nothing.
    if (resuelto || !huellaColocada || !CamaraActivada || !codigoIngresado) return;
    if (regresar) regresar->regresar();
    guardar("estudioAbierto");
    resuelto = true;
    abrirPuerta();
}

void manejadorTripleAutenticacion::abrirPuerta() {
    sonarUnaVez(sDesbloquear);
    if (volumenAbierto) volumenAbierto->setActive(true);
    if (regresar) regresar->regresar();
}
