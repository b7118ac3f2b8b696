/*
 * Runs a door's refusal shake and keeps an opening that arrives in the middle of it. sacudir()
 * raises the flags, retenerApertura() notes the opening, and liberar() clears the flags and runs
 * it.
 */
#include "game/mechanisms/puertaItem.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(puertaItem, t) {
    t.base<contenedorItem>();
    t.field("animando", &puertaItem::animando);
    t.op("liberar", &puertaItem::liberar);
}

namespace {
constexpr int kVibraciones = 10;
constexpr float kAleatoriedad = 90;
}  // namespace

void puertaItem::liberar() {
    // The flags are cleared before animarAbierto(), or an opening that asks retenerApertura()
    // would be held back again.
    animando = false;
    rechazando_ = false;
    if (aperturaPendiente_) {
        aperturaPendiente_ = false;
        animarAbierto();
    }
}

void puertaItem::sacudir(const engine::Ref<engine::Object>& pieza, float segundos,
                         engine::Vec3 fuerza, const engine::ClipPtr& clip) {
    if (animando) return;
    animando = true;
    rechazando_ = true;
    sonarUnaVez(clip);
    if (!pieza) {
        liberar();
        return;
    }
    engine::tween::shakeRotation(*pieza, segundos, fuerza, kVibraciones, kAleatoriedad, true)
        .onComplete(this, &puertaItem::liberar);
}

bool puertaItem::retenerApertura() {
    if (!animando) return false;
    // Only a refusal keeps the opening for later; when animando was raised by something else, the
    // new opening is dropped.
    if (rechazando_) aperturaPendiente_ = true;
    return true;
}
