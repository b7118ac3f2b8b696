#pragma once
// A push pin of the button box, named by its letter: a push moves it, lights it and adds its
// letter to the box's order. A pin still moving takes no push.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/locks/manejadorCajaBotones.h"

class activarPin : public engine::Component {
  public:
    engine::Ref<manejadorCajaBotones> manejador;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the push
    bool esAbajo = true;                      // moves down; false: up
    bool animando = false;                    // moving
    engine::Ref<engine::MeshRenderer> luz;    // this pin's light
    engine::MaterialPtr encendido;            // a light on

    static constexpr float kRecorrido = 0.04f;  // local vertical, down or up
    static constexpr float kDuracion = 0.5f;

    // Own audio source; the pin of a box saved open is put back pushed and lit, as the right
    // order left it.
    void start() override;
    void onClick() override { abrir(); }
    void abrir();
    void liberar() { animando = false; }

  private:
    float recorrido() const { return esAbajo ? -kRecorrido : kRecorrido; }  // pushed local Y
    void encender();
};
