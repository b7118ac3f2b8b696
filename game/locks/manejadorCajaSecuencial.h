#pragma once
// The pool hall's box of six levers, set strictly left to right: each press of the up or the
// down button tips the next lever. After the sixth has moved the box checks the row; right,
// its drawer springs open on what it holds, wrong, every lever snaps back to start over.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/arrangement/sensorPosicion.h"

class manejadorCajaSecuencial : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the success
    std::vector<engine::Ref<engine::Object>> palancas;
    std::vector<engine::Ref<sensorPosicion>> sensores;  // one per lever, at its right position
    int palancaActual = 0;                              // the next lever to move
    bool resuelto = false;
    std::string llaveSalvado;
    engine::Ref<engine::Object> Gaveta;
    engine::ClipPtr sPalanca;  // a lever starts to move
    engine::Ref<engine::Object> contenido;

    static constexpr float kPaso = 30;  // degrees about the lever's own X
    static constexpr float kDuracionPaso = 1;
    static constexpr engine::Vec3 kReposo{-30, 0, 0};  // local angles
    static constexpr float kDuracionReinicio = 0.3f;
    static constexpr float kRetrasoComprobar = 0.5f;
    static constexpr float kRetrasoResolver = 0.25f;
    static constexpr float kGavetaAbierta = 0.155f;  // local Z
    static constexpr float kDuracionGaveta = 1;
    static constexpr float kVolumenPalanca = 0.5f;

    // Own audio source and the solved flag; a solved box stands open with its content shown.
    void start() override;
    void subirPalanca();
    void bajarPalanca();
    // A lever movement ended; after the last lever the row is checked half a second later.
    void liberar();
    void repSonidoPalanca();
    void comprobar();
    void reiniciar();
    void resolver();

  private:
    void mover(float grados);
    int cantidad() const { return static_cast<int>(palancas.size()); }
};
