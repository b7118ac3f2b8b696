#pragma once
// The in-game menu button (and the Escape key): back to the main menu, the title music rising
// in place of the game music.

#include "engine/core/component.h"

class botonMenu : public engine::Component {
  public:
    static constexpr float kSubidaMusica = 1;
    static constexpr float kRetrasoViaje = 0.1f;
    static constexpr float kVelocidad = 3;

    void irMenu();
    void viajar();
    void update() override;
};
