#pragma once
// Moves the player rig to another spot of the same scene behind a curtain.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class InstantTeleport : public engine::Component {
  public:
    engine::Ref<engine::Object> Personaje;    // found at creation: "Personaje"
    engine::Ref<engine::Object> destino;      // where the rig goes
    engine::Ref<engine::AudioSource> sonido;  // found at creation
    engine::Ref<engine::Image> cortina;       // a full-screen curtain, normally transparent

    static constexpr float kCubrir = 0.5f;  // the curtain closes, then the jump
    static constexpr float kDescubrir = 1;

    void start() override;
    void teleport();
    void TeleTransportar();
    void reactivar();
};
