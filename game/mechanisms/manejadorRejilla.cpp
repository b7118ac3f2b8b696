/*
 * Plays the magnet and the key as two overlapping tweens, then hands over the item.
 * animarAbierto() starts both; the magnet's end calls ocultarBrillo() and the key's end calls
 * entregarllave(), which also undoes the temporary changes to the steps and the magnet. Missing
 * models shorten the show but never the handover.
 */
#include "game/mechanisms/manejadorRejilla.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorRejilla, t) {
    using C = manejadorRejilla;
    t.base<contenedorItem>();
    t.field("magneto", &C::magneto);
    t.field("llave", &C::llave);
    t.field("item", &C::item);
    t.givesItem("item");
    t.field("Destino", &C::Destino);
    t.field("brillo", &C::brillo);
    t.field("gradas", &C::gradas);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.op("ocultarBrillo", &C::ocultarBrillo);
    t.op("entregarllave", &C::entregarllave);
}

using namespace engine;

namespace {
constexpr float kMagnetoAbajo = 0.471f;  // local Y of the magnet at the key
}  // namespace

void manejadorRejilla::restaurar() {
    mostrar(llave, false);
    mostrar(brillo, false);
}

void manejadorRejilla::ocultarBrillo() {
    mostrar(brillo, false);
    sonar();
}

void manejadorRejilla::entregarllave() {
    mostrar(gradas, true);
    mostrar(llave, false);
    mostrar(magneto, false);
    entregar(item);
}

void manejadorRejilla::animarAbierto() {
    mostrar(gradas, false);
    mostrar(magneto, true);
    deber(item);
    // Without a magnet the glint goes and the sound plays at once; the key keeps its own timing.
    if (magneto)
        tween::moveLocalY(*magneto, kMagnetoAbajo, kBajada)
            .setEase(Ease::InOutExpo)
            .onComplete(this, &manejadorRejilla::ocultarBrillo);
    else
        ocultarBrillo();
    // The magnet arrives at 1.5 s, the key starts at 1.8 s and arrives at 1.8 + 1.5 = 3.3 s. The
    // fallback waits the same 3.3 s, so the item comes no earlier when the key or its marker is
    // absent.
    if (llave && Destino)
        tween::move(*llave, Destino->position(), kDeriva)
            .setEase(Ease::OutExpo)
            .setDelay(kRetrasoLlave)
            .onComplete(this, &manejadorRejilla::entregarllave);
    else
        invoke(&manejadorRejilla::entregarllave, kRetrasoLlave + kDeriva);
}
