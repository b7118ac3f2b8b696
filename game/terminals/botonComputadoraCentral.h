#pragma once
// A menu button of the main computer: it selects its screen, clicks and sinks a little.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/terminals/manejadorComputadoraPrincipal.h"

class botonComputadoraCentral : public engine::Component {
  public:
    static constexpr float kProfundidad = 0.1f, kPulsar = 0.2f, kReposo = 0.25f;

    int indice = 0;
    engine::Ref<manejadorComputadoraPrincipal> manejador;
    engine::Ref<engine::AudioSource> sonido;  // own; the click
    float posInicial = 0;                     // rest local Y, read at creation
    bool animando = false;

    void start() override;
    void comprobar() {}
    void pulsarTecla();
    void onClick() override;
};
