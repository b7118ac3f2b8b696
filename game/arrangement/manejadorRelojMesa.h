#pragma once
// The parents' table clock: number wheels turned one digit per click. With every wheel on its
// digit, the compartment's content and the niche's view appear, the player is sent back, and
// the picture frame above rises a second later.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/arrangement/sensorPosicion.h"

class manejadorRegresar;

class manejadorRelojMesa : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; plays as the frame starts to rise
    bool resuelto = false;
    std::vector<engine::Ref<sensorPosicion>> sensores;
    std::string llaveSalvado;
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<engine::Object> contenido;
    engine::Ref<engine::Object> volumen;
    engine::Ref<engine::Object> cuadro;  // the picture frame

    static constexpr float kCuadroArriba = 2.7f;  // local Y
    static constexpr float kDuracionCuadro = 2;
    static constexpr float kRetrasoCuadro = 1;

    // Own audio source; a solved clock shows its content and view, the frame up, silently.
    void start() override;
    // A wheel ended its turn.
    void comprobar();
    void rSonido();

  private:
    void mostrar();
};
