#include "game/mechanisms/manejadorPuertaArchivo.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPuertaArchivo, t) {
    using C = manejadorPuertaArchivo;
    t.base<contenedorItem>();
    t.field("sonido", &C::sonido);
    t.field("regresar", &C::regresar);
    t.field("luz", &C::luz);
    t.field("apagado", &C::apagado);
    t.field("encendido", &C::encendido);
    t.field("tarjeta", &C::tarjeta);
    t.field("manecilla", &C::manecilla);
    t.field("volumenAbierto", &C::volumenAbierto);
    t.showsObject("volumenAbierto");
    t.field("sAbierto", &C::sAbierto);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.op("salir", &C::salir);
    t.op("abrir", &C::abrir);
    t.op("animarCerrado", &C::animarCerrado);
    t.op("parpadear", &C::parpadear);
}

using namespace engine;

namespace {
constexpr float kTarjetaDentro = -6.6f;  // local Z of the card in the reader
constexpr Vec3 kGolpe{0, 0, 13};
constexpr Color kRojo{1, 0, 0, 1};
constexpr float kDestello = 0.3f;
constexpr int kPasadasDestello = 6;  // there and back three times
constexpr const char* kEmision = "_EmissionColor";
}  // namespace

void manejadorPuertaArchivo::encender() {
    if (luz && encendido) luz->setSharedMaterial(encendido);
    mostrar(volumenAbierto, true);
}

void manejadorPuertaArchivo::restaurar() {
    // The card stays in the reader, as the opening left it.
    mostrar(tarjeta, true);
    if (tarjeta) tween::moveLocalZ(*tarjeta, kTarjetaDentro, 0);
    encender();
}

void manejadorPuertaArchivo::salir() {
    if (regresar) regresar->regresar();
}

void manejadorPuertaArchivo::abrir() {
    sonarUnaVez(sAbierto);
    encender();
    invoke(&manejadorPuertaArchivo::salir, kRetrasoSalir);
}

void manejadorPuertaArchivo::animarAbierto() {
    mostrar(tarjeta, true);
    if (!tarjeta) {
        abrir();
        return;
    }
    tween::moveLocalZ(*tarjeta, kTarjetaDentro, 1)
        .setEase(Ease::OutQuart)
        .onComplete(this, &manejadorPuertaArchivo::abrir);
}

void manejadorPuertaArchivo::animarCerrado() {
    sonar();
    if (!manecilla) {
        parpadear();
        return;
    }
    // A jerk still running ends at once (its flashes start): a second one started from the
    // turned handle would leave it turned for good.
    golpe_.kill(true);
    golpe_ = tween::punchRotation(*manecilla, kGolpe, 1, 10, 1)
                 .setEase(Ease::InOutQuad)
                 .onComplete(this, &manejadorPuertaArchivo::parpadear);
}

void manejadorPuertaArchivo::parpadear() {
    if (!apagado) return;
    apagado->enableKeyword("_EMISSION");
    // Flashes overlap when the player clicks quickly. Each goes from the glow the lamp had
    // before any of them, so that all end there; one started from another's red would leave
    // the lamp red for good.
    Runtime& rt = runtime();
    if (tween::service(rt).count(apagado.get()) == 0) reposo_ = apagado->getColor(kEmision);
    const MaterialPtr m = apagado;
    const Color desde = reposo_;
    tween::to<Color>(
        rt, m.get(), [desde] { return desde; }, [m](const Color& c) { m->setColor(kEmision, c); },
        kRojo, kDestello)
        .setLoops(kPasadasDestello, LoopType::Yoyo);
}
