/*
 * Hides a jump of the player within one scene behind a curtain that closes, covers the move and
 * opens again. teleport sets up the timing and TeleTransportar does the move when the curtain is
 * shut.
 */
#include "game/exploration/InstantTeleport.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(InstantTeleport, t) {
    t.field("destino", &InstantTeleport::destino);
    t.field("cortina", &InstantTeleport::cortina);
    t.op("teleport", &InstantTeleport::teleport);
    t.recordsKey("posActual");
    t.op("TeleTransportar", &InstantTeleport::TeleTransportar);
    t.op("reactivar", &InstantTeleport::reactivar);
}

void InstantTeleport::start() {
    Personaje = runtime().find("Personaje");
    sonido = object().getComponent<engine::AudioSource>();
}

void InstantTeleport::teleport() {
    if (sonido) sonido->playDelayed(kCubrir);
    if (!cortina) {
        // No curtain to hide it: the jump still comes when the curtain would be shut.
        invoke(&InstantTeleport::TeleTransportar, kCubrir);
        return;
    }
    // Clears the fades of an earlier call, so that a repeated call starts the sequence afresh.
    engine::tween::kill(*cortina);
    engine::tween::fade(*cortina, 1, kCubrir).onComplete(this, &InstantTeleport::TeleTransportar);
    // Opening waits for the closing fade: shut at 0.5 s, clear again at 0.5 + 1 = 1.5 s.
    engine::tween::fade(*cortina, 0, kDescubrir).setDelay(kCubrir);
}

void InstantTeleport::TeleTransportar() {
    // With either object missing, nothing moves and the stored position keeps its old value.
    if (!Personaje || !destino) return;
    const engine::Vec3 donde = destino->position();
    Personaje->setPosition(donde);
    // Records the same point the rig was given, so the stored position matches where the player
    // stands. The rotation is neither changed nor stored.
    runtime().store().setVec3("posActual", donde);
}

void InstantTeleport::reactivar() {}
