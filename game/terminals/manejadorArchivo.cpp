/*
 * Matches the names of clicked drawers against two sequences and opens the drawer that each one
 * unlocks. Names arrive through agregarGaveta and grow one running string; comprobar searches it
 * and, for a stage not yet used, saves the stage's key, runs the opening and sets its flag. start
 * reads the same two keys back and calls the same opening methods with a duration of zero, so a
 * reload shows the end state without the animation. presionartecla reads the two flags to choose
 * the hint.
 */
#include "game/terminals/manejadorArchivo.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/exploration/Halar.h"
#include "game/messages/Mensaje.h"
#include "game/terminals/pantallaTerminal.h"

REFUGIO_COMPONENT(manejadorArchivo, t) {
    using C = manejadorArchivo;
    t.field("sPistola", &C::sPistola);
    t.field("textoMensaje", &C::textoMensaje);
    t.field("pantallaTexto", &C::pantallaTexto);
    t.field("pantallaPista", &C::pantallaPista);
    t.field("textoPistaA", &C::textoPistaA);
    t.field("textoPistaB", &C::textoPistaB);
    t.field("primeraVulnerabilidadUsada", &C::primeraVulnerabilidadUsada);
    t.field("segundaVulnerabilidadUsada", &C::segundaVulnerabilidadUsada);
    t.field("clavePapeles", &C::clavePapeles);
    t.field("clavePistola", &C::clavePistola);
    t.field("claveActual", &C::claveActual);
    t.field("volumenVisitable", &C::volumenVisitable);
    // Names a registered field whose object this component turns on; abrirPistola does so for this
    // one and for pistola.
    t.showsObject("volumenVisitable");
    t.field("gavetaPistola", &C::gavetaPistola);
    t.field("gavetaPapele", &C::gavetaPapele);
    t.field("basePistola", &C::basePistola);
    t.field("pistola", &C::pistola);
    t.showsObject("pistola");
    t.field("llaveSalvadoA", &C::llaveSalvadoA);
    // The two flags declare the key as read and as written: start reads it and comprobar writes
    // it.
    t.saveKey("llaveSalvadoA", true, true);
    t.field("llaveSalvadoB", &C::llaveSalvadoB);
    t.saveKey("llaveSalvadoB", true, true);
    t.op("actualizarComputadora", &C::actualizarComputadora);
    t.op("comprobar", &C::comprobar);
    t.op("presionartecla", &C::presionartecla);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
}

using namespace engine;

namespace {
// With an empty key nothing is written and leer answers false, so such a stage starts unsolved at
// each load.
void guardar(Runtime& rt, const std::string& llave) {
    if (!llave.empty()) rt.store().setBool(llave, true);
}
bool leer(Runtime& rt, const std::string& llave) {
    return !llave.empty() && rt.store().getBool(llave, false);
}
}  // namespace

void manejadorArchivo::seleccionarIdioma() {
    seleccionarTexto(textoMensaje, mensaje);
}

void manejadorArchivo::start() {
    // Must come before the saved state is restored, since mensaje goes straight onto the screen
    // below.
    seleccionarIdioma();
    sonido = object().getComponent<AudioSource>();
    primeraVulnerabilidadUsada = leer(runtime(), llaveSalvadoA);
    if (primeraVulnerabilidadUsada) {
        abrirPapeles(0);
        // Once the papers are open the second hint is the current one; after a reload it stands
        // whole instead of being typed.
        if (pantallaPista) pantallaPista->text = textoPistaB;
        if (pantallaTexto) pantallaTexto->text = mensaje;
    }
    segundaVulnerabilidadUsada = leer(runtime(), llaveSalvadoB);
    if (segundaVulnerabilidadUsada) abrirPistola(0);
}

// The sequence may sit anywhere in the record: "AB" is found in "XABY" at position 1. An empty
// sequence is refused first, because find would report it at position 0 and the drawer would open
// at the first click.
bool manejadorArchivo::contiene(const std::string& clave) const {
    return !clave.empty() && claveActual.find(clave) != std::string::npos;
}

// Names are joined without a separator, so "A" and then "12" leave "A12". Wrong clicks before a
// sequence do no harm, but one in the middle of it breaks the run.
void manejadorArchivo::agregarGaveta(const std::string& nombre) {
    claveActual += nombre;
    comprobar();
}

// The papers drawer stays out to be read: its message on, its pull off.
void manejadorArchivo::abrirPapeles(float duracion) {
    if (!gavetaPapele) return;
    Tween salida = tween::moveLocalZ(*gavetaPapele, kGavetaFuera, duracion);
    // A restore passes 0 and takes the bare move, without easing or callback.
    if (duracion > 0)
        salida.setEase(Ease::OutBack).onComplete(this, &manejadorArchivo::actualizarComputadora);
    if (auto* m = gavetaPapele->getComponent<Mensaje>()) m->setEnabled(true);
    if (auto* h = gavetaPapele->getComponent<Halar>()) h->setEnabled(false);
    gavetaPapele->setTag(kVacio);
}

void manejadorArchivo::abrirPistola(float duracion) {
    if (pistola) pistola->setActive(true);
    if (gavetaPistola) {
        tween::moveLocalZ(*gavetaPistola, kGavetaFuera, duracion).setEase(Ease::OutBack);
        gavetaPistola->setTag(kVacio);
    }
    if (basePistola) {
        if (duracion > 0)
            tween::turnBy(*basePistola, {0, 720, 0}, 2).setEase(Ease::OutBack).setDelay(1);
        // When animated, the base waits 1 s, about as long as the drawer slides, then rises and
        // makes two full turns in 2 s. A restore can leave the turn out, since 720 degrees end
        // where they began.
        Tween subida = tween::moveLocalY(*basePistola, kBaseArriba, duracion > 0 ? 2 : 0);
        if (duracion > 0) subida.setEase(Ease::OutBack).setDelay(1);
    }
    if (volumenVisitable) volumenVisitable->setActive(true);
}

// Nothing here clears claveActual, so a sequence once found matches again at each later click; the
// flags keep the opening, the sound and the save from repeating. The two stages are independent
// and may be solved in either order.
void manejadorArchivo::comprobar() {
    if (contiene(clavePapeles) && !primeraVulnerabilidadUsada) {
        guardar(runtime(), llaveSalvadoA);
        abrirPapeles(1);
        primeraVulnerabilidadUsada = true;
        if (pantallaTexto)
            escribirPantalla(*pantallaTexto, mensaje, kEscrituraMensaje).setDelay(kRetrasoMensaje);
    }
    if (contiene(clavePistola) && !segundaVulnerabilidadUsada) {
        if (sonido && sPistola) sonido->playOneShot(sPistola);
        guardar(runtime(), llaveSalvadoB);
        abrirPistola(1);
        segundaVulnerabilidadUsada = true;
    }
}

// The first flag decides first: until the papers are found, hint A is typed on a cleared screen,
// even if the gun is already out. After that hint B is typed over what is shown, and with both
// stages used the press does nothing here.
void manejadorArchivo::presionartecla() {
    if (!primeraVulnerabilidadUsada) {
        if (sonido) sonido->play();
        if (pantallaPista) escribirPantalla(*pantallaPista, textoPistaA, kEscrituraPista, true);
    } else if (!segundaVulnerabilidadUsada) {
        if (sonido) sonido->play();
        if (pantallaPista)
            escribirSobrePantalla(*pantallaPista, textoPistaB, kEscrituraPista, true);
    }
}
