#pragma once
// The garage gate: clicked once its lever circuit has the power on, it sends the player back
// and rolls up; before that it only sounds its refusal. Once open it stays open.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/locks/manejadorCircuitos.h"

class manejadorPortonGaraje : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip plays as the gate rolls up
    engine::Ref<engine::Object> porton;       // the gate
    std::string llaveSalvado;
    engine::Ref<manejadorCircuitos> manejador;  // the lever circuit that powers it
    engine::Ref<manejadorRegresar> regresar;
    engine::ClipPtr sError;  // the refusal
    bool resuelto = false;   // open

    static constexpr float kAltoAbierto = 3.431f;  // the gate's local Y when up
    static constexpr float kDuracion = 4;

    // Own audio source; a gate saved open stands up at once.
    void start() override;
    void onClick() override;
    void abrir();
};
