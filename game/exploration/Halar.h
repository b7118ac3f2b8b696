#pragma once
// A drawer that slides out along its local Z on a click, and back in on the next. A locked
// one rattles instead; abrir() unlocks it. Only objects tagged "Halable" answer clicks.
// Drawers start closed in every scene load.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"

class Halar : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // found: its own audio source
    bool conLlave = false;
    engine::ClipPtr sonidoHalar;
    engine::ClipPtr sonidoCerrado;
    bool abierto = false;
    float duracion = 1;
    float metros = 0;  // open position on local Z; closed is 0
    std::vector<engine::Ref<engine::Object>> contenido;
    bool bloqueadoUI = false;
    bool esPuzzle = false;
    bool animando = false;  // the locked rattle runs
    float potenciaCerrado = -0.008f;

    static constexpr float kDuracionTraba = 1.0f;
    static constexpr int kVibracionesTraba = 5;
    static constexpr float kElasticidadTraba = 0.5f;

    void start() override;
    void onClick() override;

    void abrir();
    void interactuar();
    void liberar();
    void ocultar();
    void mostrar();

  private:
    void sonar(const engine::ClipPtr& clip);
    void mostrarContenido(bool visible);
};
