/*
 * Wipes a board by fading the alpha of its scribble material. start first swaps the shared
 * material for a private copy, and borrarGarabatos then works on that copy, over kDuracionBorrar
 * seconds for a live wipe or in zero time for a restored one. Only the live wipe sends the
 * notebook message and plays the sound.
 */
#include "game/containers/manejadorPizarra.h"

#include <memory>

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/messages/actualizarLibreta.h"

REFUGIO_COMPONENT(manejadorPizarra, t) {
    using C = manejadorPizarra;
    t.base<contenedorItem>();
    t.field("borrador", &C::borrador);
    t.field("garabatos", &C::garabatos);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.op("borrarPizarra", &C::borrarPizarra);
}

using namespace engine;

void manejadorPizarra::start() {
    hacerPropiosGarabatos();
    // Must follow the copy: whatever the base start fades through restaurar would otherwise be the
    // shared asset.
    contenedorItem::start();
}

void manejadorPizarra::hacerPropiosGarabatos() {
    if (!garabatos) return;
    // The old pointer is kept because garabatos is about to be replaced, and the loop finds the
    // slots to change by comparing against it.
    const MaterialPtr asset = garabatos;
    garabatos = std::make_shared<Material>(*asset);
    for (MeshRenderer* r : runtime().findComponents<MeshRenderer>(true))
        for (MaterialPtr& m : r->materials)
            if (m == asset) m = garabatos;
}

void manejadorPizarra::borrarGarabatos(float duracion) {
    if (!garabatos) return;
    Color limpio = garabatos->getColor("_Color");
    // Only the alpha goes to zero; the colour is kept, so a tint of (0.2, 0.4, 0.6, 1) fades to
    // (0.2, 0.4, 0.6, 0) without shifting hue.
    limpio.a = 0;
    tween::color(runtime(), garabatos, "_Color", limpio, duracion).setEase(Ease::InOutQuart);
}

// The wiped board as the wipe left it: the eraser stays on it.
void manejadorPizarra::restaurar() {
    mostrar(borrador, true);
    borrarGarabatos(0);
}

void manejadorPizarra::borrarPizarra() {
    object().send(&actualizarLibreta::ActualizarLibreta);
    mostrar(borrador, true);
    sonar();
    borrarGarabatos(kDuracionBorrar);
}

void manejadorPizarra::animarAbierto() {
    borrarPizarra();
}
