#pragma once
// The wave puzzle on the pool hall's oscilloscope: the player's wave is tuned with four held
// buttons (frequency and amplitude, up and down) until it reads as the target wave, frequency
// 1.3 and amplitude 0.8 to one decimal (a mirrored wave counts too). Then it stops scrolling,
// the success sound plays, the clue panel's texts fade in and the notebook gains its page.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/text_mesh.h"
#include "game/dexterity/linea.h"

class manejadorOndas : public engine::Component {
  public:
    std::string llaveSalvado;         // "OndasResuelto" in the game
    engine::Ref<linea> onda;          // the player's wave
    engine::Ref<linea> ondaOriginal;  // the target wave; never changed here
    bool subirFrecuencia = false, bajarFrecuencia = false;
    bool subirAmplitud = false, bajarAmplitud = false;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the success sound
    bool resuelto = false;
    engine::Ref<engine::Object> pista;                  // the clue panel
    std::vector<engine::Ref<engine::TextMesh>> textos;  // its texts, collected at creation

    static constexpr float kFrecuencia = 1.3f, kAmplitud = 0.8f;  // the target, read to 0.1
    static constexpr float kLimite = 1.5f;                        // either way, for both values
    static constexpr float kPasoFrecuencia = 0.1f, kPasoAmplitud = 0.2f;  // per second held
    static constexpr float kFundido = 2;  // seconds for the clue to appear

    void start() override;
    void update() override;
    // Tests the player's wave against the target; run at every button release.
    void comprobar();

    // The value as the screen reads it, in tenths: rounded to the nearest, ties to even.
    static int decimas(float valor);
    // Frequency and amplitude that read as the target's, either sign.
    static bool coincide(float frecuencia, float amplitud);

  private:
    void mostrarPista(float duracion);
};
