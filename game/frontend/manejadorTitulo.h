#pragma once
// The title screen: it settles the language before any text of the game is picked, lowers
// the graphics on small machines, pulses the title and goes to the main menu on any input.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

class manejadorTitulo : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // found: the start sound

    static constexpr const char* kLlaveIdioma = "IdiomaActual";
    static constexpr int kMemoriaPequena = 1499;  // MB: at or below it, the lowest quality
    static constexpr float kOpacidadPulso = 0.05f;
    static constexpr float kPulso = 1;
    static constexpr float kEspera = 1;  // from the input to the fade
    static constexpr float kVelocidad = 3;

    void awake() override;
    void start() override;
    void CambiarEscena();
    void update() override;

  private:
    void asentarIdioma();
    void ajustarCalidad();
};
