#pragma once
// The vault door, held shut by four bars. Each of four puzzles lowers one bar through
// animarBarrar; the bar slides down after a second with its sound and is saved at once.
// Once all four are down, the door has its companion show the way on: at creation, and the
// moment the fourth one is saved during play.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"

class manejadorPuertaBobeda : public engine::Component {
  public:
    static constexpr int kBarras = 4;
    static constexpr float kAbajo = -0.28f;  // local Y of a lowered bar
    static constexpr float kRetraso = 1;     // the camera arrives meanwhile
    static constexpr float kBajada = 2;      // seconds, linear

    std::vector<engine::Ref<engine::Object>> barras;  // indexed 0 to 3
    bool barra1Bajada = false, barra2Bajada = false, barra3Bajada = false,
         barra4Bajada = false;                // as loaded at creation
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the bar's sound

    // "BarraBajada" and the bar's index.
    static std::string llave(int indice);

    void start() override;
    void animarBarrar(int indice);

  private:
    bool todasBajadas() const;
};
