#pragma once
// A key of the parents' safe: it enters its object's name and sinks into the door; once
// the safe is open its keys are dead.

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "game/locks/ManejadorCajaFuertePadres.h"
#include "game/locks/teclaCodigo.h"

class tocarBotonCajaFuerte : public teclaCodigo {
  public:
    engine::Ref<ManejadorCajaFuertePadres> manejador;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the click
    float posInicial = 0;                     // rest coordinate on the press axis, read at creation

  protected:
    Pulsacion pulsacion() const override { return {Eje::Z, 0.005f, true, "Tocaste Tecla"}; }
    cerraduraCodigo* cerradura() const override { return manejador.get(); }
    engine::Ref<engine::AudioSource>& fuente() override { return sonido; }
    float& reposo() override { return posInicial; }
};
