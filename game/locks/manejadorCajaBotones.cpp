/*
 * Runs the button box from pushed order to open lid. Pins append their letter to clave and call
 * comprobar(), which has juzgarSecuencia() compare it with kOrden: a good beginning just waits,
 * the whole order schedules abrir(), and a wrong step empties clave and schedules reiniciar().
 * abrir() saves the key, and start() uses it at the next creation to put lid, bolts and contents
 * in their opened state without sound or movement.
 */
#include "game/locks/manejadorCajaBotones.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/locks/juezSecuencia.h"

REFUGIO_COMPONENT(manejadorCajaBotones, t) {
    using C = manejadorCajaBotones;
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("clave", &C::clave);
    t.field("sonido", &C::sonido);
    t.field("sonidoAbrir", &C::sonidoAbrir);
    t.field("sonidoCerrojo", &C::sonidoCerrojo);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.field("luces", &C::luces);
    t.field("cerrojos", &C::cerrojos);
    t.field("tapa", &C::tapa);
    t.field("resuelto", &C::resuelto);
    t.field("apagado", &C::apagado);
    t.op("comprobar", &C::comprobar);
    t.op("abrir", &C::abrir);
    t.op("reiniciar", &C::reiniciar);
    t.op("reiniciarLuces", &C::reiniciarLuces);
    t.op("sCerrojo", &C::sCerrojo);
    t.op("sAbrir", &C::sAbrir);
}

using namespace engine;

namespace {
// Where a solved box's lid rests.
constexpr Vec3 kTapaRestaurada{0, -0.2500121f, -0.27f};
}  // namespace

void manejadorCajaBotones::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    // With no stored value, resuelto keeps what the scene gave.
    if (llaveSalvado.empty() || !runtime().store().has(llaveSalvado)) return;
    resuelto = guardadaAbierta();
    if (!resuelto) return;
    if (tapa) tapa->setLocalPosition(kTapaRestaurada);
    // A box built with fewer bolts hides those of the fourth to the sixth it has.
    const size_t fin = kPrimerCerrojoOculto + kCerrojosOcultos;
    if (cerrojos.size() < fin)
        log("manejadorCajaBotones: " + std::to_string(cerrojos.size()) +
            " bolts; a solved box hides bolts 4 to 6, only those there are");
    // A box with five bolts hides the fourth and the fifth.
    for (size_t i = kPrimerCerrojoOculto; i < fin && i < cerrojos.size(); ++i)
        if (cerrojos[i]) cerrojos[i]->setActive(false);
    mostrarContenido();
}

// Reads the store rather than resuelto, so the pins can ask from their own start() before this one
// has run.
bool manejadorCajaBotones::guardadaAbierta() const {
    return !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
}

void manejadorCajaBotones::comprobar() {
    const Juicio j = juzgarSecuencia(clave, kOrden);
    if (j.sigue()) {
        log("Paso" + std::to_string(j.pasos));
    } else if (j.completo()) {
        // resuelto turns true now, but the key is written only when abrir() runs, kRetraso later.
        resuelto = true;
        log("Termino");
        invoke(&manejadorCajaBotones::abrir, kRetraso);
    } else {
        // The order starts over from the next push; the lights and bolts follow a bit later.
        clave.clear();
        invoke(&manejadorCajaBotones::reiniciar, kRetraso);
    }
}

void manejadorCajaBotones::abrir() {
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    // The sound is tied to the start of the movement, so it waits out kRetrasoTapa with the lid;
    // the contents are shown at once.
    if (tapa)
        tween::moveLocalZ(*tapa, kTapaAbierta, kDuracionTapa)
            .setEase(Ease::OutBounce)
            .setDelay(kRetrasoTapa)
            .onStart(this, &manejadorCajaBotones::sAbrir);
    mostrarContenido();
}

// Leaves clave alone: comprobar() has emptied it already, and pushes made since then belong to the
// new try.
void manejadorCajaBotones::reiniciar() {
    reiniciarLuces();
    for (auto& c : cerrojos) {
        sCerrojo();
        if (c) tween::moveLocalY(*c, 0, kDuracionCerrojo).setEase(Ease::OutBounce);
    }
}

void manejadorCajaBotones::reiniciarLuces() {
    for (auto& l : luces)
        if (l && apagado) l->setSharedMaterial(apagado);
}

void manejadorCajaBotones::sCerrojo() {
    if (sonido && sonidoCerrojo) sonido->playOneShot(sonidoCerrojo);
}

void manejadorCajaBotones::sAbrir() {
    if (sonido && sonidoAbrir) sonido->playOneShot(sonidoAbrir);
}

void manejadorCajaBotones::mostrarContenido() {
    for (auto& o : contenido)
        if (o) o->setActive(true);
}
