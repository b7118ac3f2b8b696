#pragma once
// The reset key of the parents' safe: it clears the entry and the display, and sinks a
// little deeper than the digits; dead once the safe is open.

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "game/locks/ManejadorCajaFuertePadres.h"
#include "game/locks/teclaCodigo.h"

class botonReset : public teclaCodigo {
  public:
    engine::Ref<ManejadorCajaFuertePadres> manejador;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the click
    float posInicial = 0;                     // rest coordinate on the press axis, read at creation

  protected:
    Pulsacion pulsacion() const override { return {Eje::Z, 0.009f, true, "Tocaste Tecla"}; }
    cerraduraCodigo* cerradura() const override { return manejador.get(); }
    engine::Ref<engine::AudioSource>& fuente() override { return sonido; }
    float& reposo() override { return posInicial; }
    void entrar(cerraduraCodigo& c) override;
};
