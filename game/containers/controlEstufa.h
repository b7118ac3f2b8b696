#pragma once
// The stove: a click slides the hob out and swings the hatch aside, uncovering a place where
// things can be put; the next click closes it again. No click is taken while it moves, and
// every visit starts with it closed.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/tween/tweens.h"

class controlEstufa : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip plays as it opens and closes
    bool abierto = false;
    engine::Ref<engine::Object> hornillas;       // the hob
    engine::Ref<engine::Object> tapadera;        // the lid
    engine::Ref<engine::Object> compuerta;       // the hatch
    engine::Ref<engine::Object> volumenColocar;  // the place uncovered, shown only while open
    bool animando = false;

    static constexpr float kDuracionApertura = 2.5f;  // busy, seconds
    static constexpr float kDuracionCierre = 4;

    // Own audio source; closed, its place hidden.
    void start() override;
    void liberar() { animando = false; }
    void abrirEstufa();
    void cerrarEstufa();
    void onClick() override;

  private:
    // liberar() when the hatch's last turn ends, or after `segundos` with no hatch to turn.
    void alTerminar(engine::Tween& ultimo, float segundos);
};
