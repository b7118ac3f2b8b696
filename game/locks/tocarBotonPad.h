#pragma once
// A key of the control room's keypad: it writes its object's name straight into the entry
// and sinks along its local X; the code is looked for when the key is back up.

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "game/locks/manejadorCodigoSalaControl.h"
#include "game/locks/teclaCodigo.h"

class tocarBotonPad : public teclaCodigo {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the click
    engine::Ref<manejadorCodigoSalaControl> manejador;
    float posInicial = 0;  // rest coordinate on the press axis, read at creation

  protected:
    Pulsacion pulsacion() const override { return {Eje::X, 0.008f, false, "Boton"}; }
    cerraduraCodigo* cerradura() const override { return manejador.get(); }
    engine::Ref<engine::AudioSource>& fuente() override { return sonido; }
    float& reposo() override { return posInicial; }
    void entrar(cerraduraCodigo& c) override;
};
