#pragma once
// The study's cat figures: each click turns one figure an eighth of a turn, and once every
// figure faces the right way the player is sent back and, a second later, the hidden object
// appears with a radio sound. A solved puzzle comes back solved, its object shown, so that a
// player who left before taking it still finds it.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/arrangement/sensorPosicion.h"

class manejadorRegresar;

class manejadorGatos : public engine::Component {
  public:
    std::vector<engine::Ref<sensorPosicion>> sensores;
    std::string llaveSalvado;
    bool resuelto = false;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the success
    engine::ClipPtr sRadio;                   // the hidden object appears
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<engine::Object> contenido;

    static constexpr float kRetrasoResolver = 1;

    // Own audio source; a solved puzzle shows its object at once, the figures as they stand.
    void start() override;
    // A figure ended its turn.
    void comprobar();
    void resolver();
};
