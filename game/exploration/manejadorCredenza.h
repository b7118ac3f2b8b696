#pragma once
// A sideboard with two sliding door leaves. Opening one leaf slides the other to its closed
// place; the other leaf's own flag is left as it was.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"

class manejadorCredenza : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // found: its own audio source
    engine::Ref<engine::Object> PuertaIzquierda;
    engine::Ref<engine::Object> PuertaDerecha;

    // Local X of each leaf, open and closed.
    static constexpr float kIzquierdaAbierta = -0.35f;
    static constexpr float kIzquierdaCerrada = 0.5f;
    static constexpr float kDerechaAbierta = 0.35f;
    static constexpr float kDerechaCerrada = -0.5f;
    static constexpr float kDuracion = 1.0f;

    // The sideboard of a leaf: the one on the leaf's parent object (null, logged, if none).
    static manejadorCredenza* de(const engine::Component& hoja);

    void start() override;

    void abrirIzquierda();
    void cerrarIzquierda();
    void abrirDerecha();
    void cerrarDerecha();

  private:
    void deslizar(const engine::Ref<engine::Object>& hoja, float x);
};
