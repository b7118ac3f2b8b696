#pragma once
// One toggle button of the pool door's panel: a click pushes it in and colours it, or lets it
// out white again. Clicks are never blocked: one during the movement reverses it at once.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/mesh_renderer.h"

class ManejadorClavePiscina;

class pulsarBotonPiscina : public engine::Component {
  public:
    engine::Ref<ManejadorClavePiscina> manejador;
    bool activo = false;                           // on: pushed in and coloured
    engine::Color color = engine::Color::white();  // of an on button
    engine::Ref<engine::AudioSource> sonido;       // own; its clip is the switch-on
    engine::ClipPtr sonidoB;                       // the switch-off

    static constexpr float kZFuera = 0.008f;    // local Z of an off button
    static constexpr float kZDentro = 0.0055f;  // local Z of an on button
    static constexpr float kDuracion = 0.5f;

    void start() override;
    void onClick() override { activar(); }
    void activar();
    // The handler's look at the patterns, when the button has arrived.
    void comprobar();
    void cambiarVerde();
    void cambiarBlanco();

  private:
    void pintar(const engine::Color& c);
};
