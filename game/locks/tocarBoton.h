#pragma once
// A key of the telephone: it enters its object's name and sinks along its local vertical.

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "game/locks/manejadorTelefono.h"
#include "game/locks/teclaCodigo.h"

class tocarBoton : public teclaCodigo {
  public:
    engine::Ref<manejadorTelefono> manejador;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the click
    float posInicial = 0;                     // rest coordinate on the press axis, read at creation

  protected:
    Pulsacion pulsacion() const override { return {Eje::Y, 0.01f, false, "Tocaste Tecla"}; }
    cerraduraCodigo* cerradura() const override { return manejador.get(); }
    engine::Ref<engine::AudioSource>& fuente() override { return sonido; }
    float& reposo() override { return posInicial; }
};
