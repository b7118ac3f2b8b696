#pragma once
// The bunker's main computer: a row of buttons, each typing one screen (menu, system check,
// employees, card programming, passwords, shutdown). The programming screen opens the card
// slot and lights its button in the waiting colour; with a card in the slot, pressing it
// again reprograms the card instead of retyping the screen.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"

class manejadorReprogramar;

class manejadorComputadoraPrincipal : public engine::Component {
  public:
    static constexpr int kProgramar = 3;  // the card-programming screen
    static constexpr float kEscritura = 3;

    engine::Ref<engine::AudioSource> sonido;  // own; the screen beep
    engine::Ref<engine::Collider> ranura;     // the card slot's volume
    engine::Ref<manejadorReprogramar> slot;   // found on ranura's object
    engine::Ref<engine::MeshRenderer> boton;  // the programming button's light
    engine::MaterialPtr esperando, apagado;
    Texto mMenu, mChequeo, mEmpleados, mProgramar, mContrasenas, mCierre;
    std::string mensajeMenu, mensajeChequeo, mensajeEmpleados, mensajeProgramar, mensajeContrasenas,
        mensajeCierre;
    engine::Ref<engine::Text> pantalla;

    void seleccionarIdioma();
    void start() override;
    void cambiarPantalla(int indice);
};
