#pragma once
// A circuit panel: six small levers thrown one by one, a lamp lit for each one thrown in the
// right order, and a main lever that swings over when all six are. A lever out of order makes
// every thrown lever fall back and darkens the lamps. One lock holds all the levers: none is
// taken while another is turning.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"

class manejadorCircuitos : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> botones;   // the lamps, in step order
    std::vector<engine::Ref<engine::Object>> palancas;  // the small levers
    engine::MaterialPtr activo;                         // a lamp lit
    engine::MaterialPtr Inactivo;                       // a lamp dark
    engine::Ref<engine::Object> Palanca;                // the main lever
    // The levers' names, in order; only the first six count, and an order of fewer levers is
    // complete at its last one, so that a shorter panel can still be solved.
    std::string clave = "718053";
    std::string claveActual;                  // the levers thrown so far
    bool animando = false;                    // a lever is moving
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the power coming on
    bool resuelto = false;
    std::string llaveSalvado;

    static constexpr size_t kPalancas = 6;
    static constexpr float kGiroPalanca = 45;  // degrees about a small lever's local Z
    static constexpr float kDuracionPalanca = 0.5f;
    static constexpr float kGiroPrincipal = 180;  // degrees about the main lever's local Z
    static constexpr float kDuracionPrincipal = 2;

    // Own audio source and the saved flag; a solved panel shows every lever thrown, every lamp
    // lit and the main lever over.
    void start() override;
    // A lever has been thrown and its name added to claveActual.
    void comprobar();
    void reiniciar();
    void ActivarEnergia();
    void liberar() { animando = false; }

  private:
    void encender(size_t lampara);
    void pintar(const engine::Ref<engine::Object>& lampara, const engine::MaterialPtr& m);
};
