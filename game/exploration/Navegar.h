#pragma once
// A door or passage to another scene: a click closes the inventory bar, optionally swings a
// door leaf open, and fades the screen to a colour while the next scene loads.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/inventory/inventario.h"

class Navegar : public engine::Component {
  public:
    std::string destino;  // the scene to load
    engine::Color ColorToFade = engine::Color::black();
    engine::Ref<engine::AudioSource> sonido;  // found at creation, possibly absent
    engine::Ref<inventario> inv;              // found at creation
    bool esPuerta = false;                    // a leaf swings open before the fade
    engine::Ref<engine::Object> puerta;       // the leaf
    float grados = -30;                       // the leaf's swing about its local vertical axis
    bool animando = false;                    // the leaf is swinging

    static constexpr float kVelocidad = 5;
    static constexpr float kVelocidadMenu = 4;
    static constexpr float kDuracionGiro = 1;

    void liberar();
    void start() override;
    bool IsPointerOverUIObject() const;
    void onClick() override;
    void cambiarEscena();
    void ir();
    void irMenu();

  private:
    // The door sequence; false when the click changes nothing (a leaf already swinging, a
    // fade already running).
    bool abrir();
};
